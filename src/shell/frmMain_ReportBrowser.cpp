// The report browser's captions and buttons by site, set once at start-up on its commands.
#include "shell/frmMain.h"

#include "core/State.h"
#include "platform/ui/CommandRegistry.h"

void frmMain::AdjustReportBrowser()
{
    const QString &site = core::state().hospital.SiteCode;
    ui::CommandRegistry &c = ui::commands();
    const auto command = [](const char *control) { return QStringLiteral("frmReportBrowser.") + QLatin1String(control); };

    if (site == QLatin1String("BIRNOX"))
        c.setCaption(command("cmdOutpatientCensus"), QStringLiteral("Readers Fee"));
    else if (site != QLatin1String("QOVA"))
        c.setVisible(command("pctRadiologyReport"), false);

    // These are tested one after another: a PYV site also gets the hidden panel above.
    if (site == QLatin1String("PYV")) {
        c.setVisible(command("btnMenu1(4)"), true);
        c.setEnabled(command("btnMenu1(4)"), true);
        c.setVisible(command("lblLabel(13)"), true);
        c.setCaption(command("lblLabel(13)"), QStringLiteral("Cardiology Reports"));
        c.setCaption(command("cmdRadReport(17)"), QStringLiteral("Accounts Recivable Report"));
        c.setCaption(command("cmdRadReport(19)"), QStringLiteral("Monthly Referral Fee Report"));
        c.setCaption(command("cmdRadReport(21)"), QStringLiteral("Referral Fee Report"));
    }
    if (site == QLatin1String("TYX"))
        c.setCaption(command("cmdRadReport(21)"), QStringLiteral("DAILY TRANSMITAL"));
    if (site == QLatin1String("WOBE")) {
        c.setCaption(command("cmdInDaily"), QStringLiteral("In-Patient Monthly Census"));
        c.setCaption(command("cmdOutDaily"), QStringLiteral("Out-Patient Monthly Census"));
        c.setVisible(command("cmdRadReport(17)"), false);
    }
}
