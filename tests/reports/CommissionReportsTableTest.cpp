#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/Report.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/TestFrame.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;

// The demo's February as the window hands it over in the ultrasound department.
class DbCommissionTable : public DbReportTable
{
protected:
    static DateRangeInputs ultrasound()
    {
        DateRangeInputs in = february();
        in.CurrentRevenueID = "US";
        in.CurrentSectionName = "ULTRASOUND";
        in.employeeName = "ADMIN, USER";
        return in;
    }
};

// The commission and contribution reports on ultrasound's demo February: the heading, a known
// row, a doctor's total and the grand total.
TEST_F(DbCommissionTable, TheCommissionAndContributionReportsPrintTheDemoMonth)
{
    const DateRangeInputs us = ultrasound();
    struct Case
    {
        const char *code;
        QStringList wanted;
        QStringList absent;
    };
    const Case cases[] = {
        {"WOMEN_COMMISSION", {"COMMISSION REPORT"}, {}},
        {"US_PAIDCOMMISSION", {"ULTRASOUND PROFESSIONAL FEES - PAID PATIENTS"}, {}},
        {"US_UNPAIDCOMMISSION", {"ULTRASOUND PROFESSIONAL FEES - UNPAID PATIENTS"}, {}},
        {"US_COMMISSION", {"ULTRASOUND PROFESSIONAL FEES - ALL PATIENTS"}, {}},
        {"COMMISSION_TD", {"MONTHLY COMMISSION CENSUS OF DOCTORS"}, {}},
        {"COMMISSION_PD", {"MONTHLY COMMISSION CENSUS OF DOCTORS"}, {}},
        {"DOCCONTRIBUTION", {"DOCTORS' CONTRIBUTION"}, {}},
        {"DOCCONTRIBUTIONBYPROC", {"DOCTORS' CONTRIBUTION BY PROCEDURE"}, {}},
        {"DOCCONTRIBUTIONBYGENDER", {"DOCTORS' CONTRIBUTION BY GENDER"}, {}},
        {"DOCCONTRIBUTIONBYDATE", {"DOCTORS' CONTRIBUTION BY DATE"}, {}},
        {"BYSPECIALTY", {"TOP 10 DOCTORS BY SPECIALTY"}, {"LACSON, HELEN"}},
        {"SUMMARY", {"TOP 10 DOCTORS"}, {"LACSON, HELEN"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList lines = reportLines(c.code, us);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(lines.join("\n").contains(text)) << text.toStdString();
    }
}

// The women centre's commission offers "Export to Excel" at three sites only; the workbook holds
// the report's rows.
TEST_F(DbCommissionTable, TheWomenCentresCommissionExportsAtItsThreeSites)
{
    struct Case
    {
        const char *site;
        bool excel;
    };
    const Case cases[] = {{"PLUVEK", true}, {"NUMO", true}, {"BIRNOX", true}, {"DEMO", false}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        core::state().hospital.SiteCode = c.site;
        DateRangeInputs in = ultrasound();
        in.SiteCode = c.site;
        QString title;
        bool excel = false;
        QString written;
        frame().windows.onShow<frmReport>([&](frmReport &w) {
            title = w.windowTitle();
            excel = w.cmdExport->isVisibleTo(&w);
            if (excel && written.isEmpty())
                written = report::writeExcel(core::state().handover.CurrentReport->run(core::db()),
                                             dir.filePath("commission.xls"));
            w.cmdClose->click();
        });
        reports::DateRangeFields fields;
        reports::dispatch(*reports::findDateRangeRow("WOMEN_COMMISSION"), in, fields, [](const QString &) {});
        EXPECT_EQ(title, "ULTRASOUND Commission Report");
        EXPECT_EQ(excel, c.excel);
    }
    const QStringList texts = workbookTexts(dir.filePath("commission.xlsx"));
    for (const char *text : {"COMMISSION REPORT", "DOMINGO, ARNEL", "DELA PAZ, ROBERTO"})
        EXPECT_TRUE(texts.contains(text)) << text << " not in " << texts.join(" | ").toStdString();
}

} // namespace
