#include "masters/frmCathLabCon.h"
#include "masters/frmInvConsign.h"
#include "core/State.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/TestFrame.h"
#include "support/windows/ReportTable.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// An item added in a consignment window moves, in the inventory reports of the demo, from the
// non-consignment report to the consignment report. The suite has a demo database of its own,
// which its test changes.
class DbConsignmentReports : public DbReportTable
{
protected:
    ~DbConsignmentReports() override { ui::windows().clear(); }

    // Adds the item in the window, as a user types it.
    template <class W> static void add(W &w, const char *code, const char *second)
    {
        w.Text1->setText(QLatin1String(code));
        w.Text2->setText(QLatin1String(second));
        frame().messages.expect("Data Successfully Added.");
        w.cmdSave->click();
        w.close();
    }
    bool lists(const char *code, const reports::DateRangeInputs &in, const QString &line)
    {
        return reportLines(QLatin1String(code), in).contains(line);
    }
};

} // namespace

TEST_F(DbConsignmentReports, AnItemAddedInTheWindowIsReportedAsConsigned)
{
    core::state().session.CurrentUser.employeecode = "1001";
    reports::DateRangeInputs xray = february();
    xray.CurrentRevenueID = "XR";
    reports::DateRangeInputs cath = january(xray);
    cath.CurrentRevenueID = "C1";
    const QString gauze = "40001 | SURGICAL GAUZE 4X4 | 6 | 84.00";
    const QString contrast = "Total CONTRAST MEDIA 100ML | 2 | 2,400.00";
    ASSERT_TRUE(lists("INVENTORYDETAILEDCONSIGN", xray, gauze));
    ASSERT_TRUE(lists("CATHNONCONS", cath, contrast));

    auto &department = ui::form<frmInvConsign>();
    frame().windows.onShow<frmInvConsign>([](frmInvConsign &w) { add(w, "40001", "SURGICAL GAUZE"); });
    ui::showModal(department);

    // The laboratory's list is opened from the non-consignment report's own window.
    const reports::ReportLaunch launch = reports::findDateRangeRow("CATHNONCONS")->launch(cath);
    bool offered = false;
    frame().windows.onShow<frmReport>([&](frmReport &r) {
        offered = r.cmdCathAddCon->isVisible();
        frame().windows.onShow<frmCathLabCon>([](frmCathLabCon &w) { add(w, "59003", "contrast supply co."); });
        r.cmdCathAddCon->click();
        r.cmdClose->click();
    });
    ModFunc::PreviewReport(launch.database, reports::reportPath(launch.templateName), launch.title,
                           launch.exportEnabled, launch.values);
    EXPECT_TRUE(offered);

    EXPECT_FALSE(lists("INVENTORYDETAILEDCONSIGN", xray, gauze));
    EXPECT_TRUE(inOrder(reportLines("INVENTORYDETAILED", xray),
                        {"CONSIGNMENT INVENTORY REPORT", "Total SURGICAL GAUZE 4X4 | 6 | 84.00"}));
    EXPECT_FALSE(lists("CATHNONCONS", cath, contrast));
    EXPECT_TRUE(lists("CATHCONSIGN", cath, contrast));
}
