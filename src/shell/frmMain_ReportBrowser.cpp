// The report browser's captions and buttons by site, set once at start-up on its commands.
#include "shell/frmMain.h"

#include "core/State.h"
#include "platform/ui/CommandRegistry.h"
#include "reports/frmReportBrowserCommands.h"

// Fits the report browser to the site by changing its commands in the registry, so the site code
// must be loaded first. The first test is an either-or: BIRNOX gets a new caption, QOVA keeps
// everything, and every other site, even one with an empty code, loses the radiology report panel.
// The later tests stand alone and add one site's changes on top.
void frmMain::AdjustReportBrowser()
{
    const QString &site = core::state().hospital.SiteCode;
    ui::CommandRegistry &c = ui::commands();

    if (site == QLatin1String("BIRNOX"))
        c.setCaption(frmReportBrowserCommand::cmdOutpatientCensus, QStringLiteral("Readers Fee"));
    else if (site != QLatin1String("QOVA"))
        c.setVisible(frmReportBrowserCommand::pctRadiologyReport, false);

    // These are tested one after another: a PYV site also gets the hidden panel above.
    if (site == QLatin1String("PYV")) {
        // LoadRisSettings also sets the visibility of this button and its label when setting 42
        // reads as yes or no, so the later of the two calls decides.
        c.setVisible(frmReportBrowserCommand::btnMenuCardiology, true);
        c.setEnabled(frmReportBrowserCommand::btnMenuCardiology, true);
        c.setVisible(frmReportBrowserCommand::lblCardiologyReports, true);
        c.setCaption(frmReportBrowserCommand::lblCardiologyReports, QStringLiteral("Cardiology Reports"));
        c.setCaption(frmReportBrowserCommand::cmdRadReport_17, QStringLiteral("Accounts Recivable Report"));
        c.setCaption(frmReportBrowserCommand::cmdRadReport_19, QStringLiteral("Monthly Referral Fee Report"));
        c.setCaption(frmReportBrowserCommand::cmdRadReport_21, QStringLiteral("Referral Fee Report"));
    }
    if (site == QLatin1String("TYX"))
        c.setCaption(frmReportBrowserCommand::cmdRadReport_21, QStringLiteral("DAILY TRANSMITAL"));
    if (site == QLatin1String("WOBE")) {
        c.setCaption(frmReportBrowserCommand::cmdInDaily, QStringLiteral("In-Patient Monthly Census"));
        c.setCaption(frmReportBrowserCommand::cmdOutDaily, QStringLiteral("Out-Patient Monthly Census"));
        c.setVisible(frmReportBrowserCommand::cmdRadReport_17, false);
    }
}
