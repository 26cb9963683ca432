/*
 * Checks the commission and contribution reports by their printed text, and the women centre's
 * commission also by its Excel export. The first test pairs a report code with texts that must
 * appear and texts that must not, and runs each code with the same ultrasound inputs for February
 * 2024. The export test goes through the dispatch instead: a handler reads the report window while
 * it is open, writes the workbook where the button is offered and closes the window. The workbook
 * is read back after the last site.
 */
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
        // COMMISSION_TD prints this name in its last expected line, "Prepared by: ADMIN, USER".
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
        // Fragments are looked for in the whole printout, so a part of a line is enough to fail
        // the case.
        QStringList absent;
    };
    // The figures tie the reports together. Paid and unpaid readings add up to the list of all
    // patients: 3 and 17 make 20, 3,540.00 and 31,680.00 make 35,220.00, 700.00 and 2,130.00 make
    // 2,830.00. The contribution counts 13 doctors, 23 and 35,600.00; BYSPECIALTY leaves out one
    // doctor and ends at 22 and 34,100.00, SUMMARY leaves out three and ends at 20 and 30,500.00.
    // A change to the demo data can therefore move several cases at once.
    const Case cases[] = {
        {"WOMEN_COMMISSION",
         {"COMMISSION REPORT", "Month of February 2024, up to February 29, 2024", "CASTILLO, TERESA",
          "02/08/2024 US-240204 | DIAZ, MARISOL SANTIAGO | WHOLE ABDOMEN ULTRASOUND | 2,200.00 | 350.00",
          "Total CASTILLO, TERESA (2 examinations) | 3,500.00 | 600.00",
          "Total DELA PAZ, ROBERTO (10 examinations) | 24,000.00 | 980.00",
          "Total DOMINGO, ARNEL (6 examinations) | 8,100.00 | 1,250.00",
          "Total for the month (20 examinations) | 35,600.00 | 2,830.00"},
         {}},
        // Only the lines paid in full, net of the rebate.
        {"US_PAIDCOMMISSION",
         {"ULTRASOUND PROFESSIONAL FEES - PAID PATIENTS", "DOMINGO, ARNEL",
          "02/09/2024 RAMOS, JOSEFINA CRUZ | PELVIC ULTRASOUND | 1,200.00 FULLY PAID | 200.00",
          "Total DOMINGO, ARNEL (2 readings) | 2,500.00 | 450.00", "Grand total (3 readings) | 3,540.00 | 700.00"},
         {"NOT PAID", "PARTLY PAID"}},
        {"US_UNPAIDCOMMISSION",
         {"ULTRASOUND PROFESSIONAL FEES - UNPAID PATIENTS",
          "02/03/2024 MERCADO, ALMA REYES | PELVIC ULTRASOUND | 1,080.00 PARTLY PAID | 200.00",
          "Total DOMINGO, ARNEL (4 readings) | 5,480.00 | 800.00", "Grand total (17 readings) | 31,680.00 | 2,130.00"},
         {"FULLY PAID"}},
        {"US_COMMISSION",
         {"ULTRASOUND PROFESSIONAL FEES - ALL PATIENTS", "Total CASTILLO, TERESA (2 readings) | 3,240.00 | 600.00",
          "Total DOMINGO, ARNEL (6 readings) | 7,980.00 | 1,250.00", "Grand total (20 readings) | 35,220.00 | 2,830.00"},
         {}},
        {"COMMISSION_TD",
         {"MONTHLY COMMISSION CENSUS OF DOCTORS", "BY TRANSACTION DATE",
          "02/04/2024 US-240212 | MERCADO, ALMA REYES | WHOLE ABDOMEN ULTRASOUND | 280.00 UNPAID",
          "Total DELA PAZ, ROBERTO (4 fees) | 980.00", "Grand total (12 fees) | 3,230.00", "Prepared by: ADMIN, USER"},
         {}},
        // DOMINGO's fee on last month's line was paid on this month's first day.
        {"COMMISSION_PD",
         {"MONTHLY COMMISSION CENSUS OF DOCTORS", "BY PAYMENT DATE",
          "02/01/2024 US-240101 | MERCADO, ALMA REYES | WHOLE ABDOMEN ULTRASOUND | 300.00 PAID",
          "Total DOMINGO, ARNEL (3 fees) | 800.00", "Grand total (6 fees) | 1,600.00"},
         {"UNPAID"}},
        {"DOCCONTRIBUTION",
         {"DOCTORS' CONTRIBUTION", "AQUINO, CECILIA | 2 | 2 | 3,400.00", "PASCUAL, LOURDES | 4 | 9 | 4,700.00",
          "Grand total (13 doctors) | 23 | 35,600.00"},
         {}},
        {"DOCCONTRIBUTIONBYPROC",
         {"DOCTORS' CONTRIBUTION BY PROCEDURE", "AQUINO, CECILIA", "PELVIC ULTRASOUND | 1 | 1 | 1,200.00",
          "Total AQUINO, CECILIA | 2 | 3,400.00", "Total SALAZAR, VICENTE | 2 | 3,500.00", "Grand total | 23 | 35,600.00"},
         {}},
        {"DOCCONTRIBUTIONBYGENDER",
         {"DOCTORS' CONTRIBUTION BY GENDER", "PASCUAL, LOURDES | 2 | 2,200.00 | 2 | 2,500.00 | 4,700.00",
          "Grand total (13 doctors) | 16,100.00 | 19,500.00 | 35,600.00"},
         {}},
        {"DOCCONTRIBUTIONBYDATE",
         {"DOCTORS' CONTRIBUTION BY DATE", "AQUINO, CECILIA", "02/09/2024 | 1 | 1 | 1,200.00",
          "Total AQUINO, CECILIA | 2 | 3,400.00", "Grand total | 23 | 35,600.00"},
         {}},
        // Internal medicine's eleven lose the one who sent the least.
        {"BYSPECIALTY",
         {"TOP 10 DOCTORS BY SPECIALTY", "CARDIOLOGY", "1. AQUINO, CECILIA | 2 | 2 | 3,400.00", "INTERNAL MEDICINE",
          "10. JIMENEZ, TOMAS | 1 | 1 | 1,700.00", "Total Internal Medicine (10 doctors) | 18 | 27,200.00",
          "Grand total (12 doctors) | 22 | 34,100.00"},
         {"LACSON, HELEN"}},
        {"SUMMARY",
         {"TOP 10 DOCTORS", "1. PASCUAL, LOURDES | 4 | 9 | 4,700.00", "10. HERNANDEZ, RAFAEL | 1 | 1 | 2,100.00",
          "Total of the ten | 20 | 30,500.00"},
         {"LACSON, HELEN", "IBARRA, CORAZON", "JIMENEZ, TOMAS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList lines = reportLines(c.code, us);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
        // The lines are joined before the search, so a text counts wherever it stands in a line,
        // but not when it is broken over two lines.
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
    // Lives for the whole test, because QTemporaryDir deletes its folder when destroyed and the
    // workbook is read only after the loop.
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // The session and the inputs each hold a site code; both get the case's site so that they
        // cannot disagree.
        core::state().hospital.SiteCode = c.site;
        DateRangeInputs in = ultrasound();
        in.SiteCode = c.site;
        QString title;
        bool excel = false;
        QString written;
        // Registered before the dispatch, which opens the window. It captures this round's
        // variables by reference, so it has to run before the round ends.
        frame().windows.onShow<frmReport>([&](frmReport &w) {
            title = w.windowTitle();
            // isVisibleTo asks about the button relative to its window, so the answer does not
            // depend on the window itself being on screen.
            excel = w.cmdExport->isVisibleTo(&w);
            // `written` starts empty at each site, so the workbook is written again, under the
            // same name, at each site that offers the button.
            if (excel && written.isEmpty())
                written = report::writeExcel(core::state().handover.CurrentReport->run(core::db()),
                                             dir.filePath("commission.xls"));
            w.cmdClose->click();
        });
        reports::DateRangeFields fields;
        // The code has to be one that findDateRangeRow knows, since its result is dereferenced at
        // once.
        reports::dispatch(*reports::findDateRangeRow("WOMEN_COMMISSION"), in, fields, [](const QString &) {});
        EXPECT_EQ(title, "ULTRASOUND Commission Report");
        EXPECT_EQ(excel, c.excel);
    }
    // The name given to writeExcel ends in .xls, while this opens commission.xlsx, so the check
    // relies on writeExcel to save under the .xlsx ending.
    const QStringList texts = workbookTexts(dir.filePath("commission.xlsx"));
    for (const char *text : {"COMMISSION REPORT", "DOMINGO, ARNEL", "DELA PAZ, ROBERTO"})
        EXPECT_TRUE(texts.contains(text)) << text << " not in " << texts.join(" | ").toStdString();
}

} // namespace
