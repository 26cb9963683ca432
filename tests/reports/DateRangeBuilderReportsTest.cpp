/*
 * Prints the templates behind the date-range window's builders for the demo's X-ray February and
 * checks known rows and totals, then checks the income report's Excel workbook. The inputs start
 * from february() and pass through xray(); single fields are changed to get the variants. Builders
 * that return a named launch are printed with namedLines and the others with launchLines. The
 * export test loads the income template itself, runs it on the session's connection and reads the
 * texts from the workbook's XML.
 */
#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/Report.h"
#include "reports/DateRangeBuilders.h"
#include "reports/ReportLauncher.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::DateRangeInputs;

// The demo's X-ray department in February 2024.
DateRangeInputs xray(DateRangeInputs in)
{
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.GtypeNumber = 1;
    in.employeeCode = "1002";
    in.radiologistCode = "D0001";
    return in;
}

// Each template the window's builders open, on the demo's February: its heading, a known row,
// a group's total and the grand total, as pdftotext reads them.
TEST_F(DbReportTable, TheBuildersTemplatesPrintTheDemoMonth)
{
    const DateRangeInputs in = xray(february());
    DateRangeInputs grouped = in;
    grouped.groupBySection = true;
    DateRangeInputs rivExam = xray(february("RIV"));
    // With this code set, the RIV income report holds CHEST PA alone, so the grand total equals
    // that one row: 7 and 3,195.00.
    rivExam.siteExamCode = "XR001";
    DateRangeInputs consultants = in;
    // The code selects whose results are counted, and the heading follows it: A prints
    // CONSULTANTS, B RESIDENTS, C TECHNOLOGISTS and F REFERRALS.
    consultants.SelectedCode = "A";
    DateRangeInputs residents = in;
    residents.SelectedCode = "B";
    DateRangeInputs technologists = in;
    technologists.SelectedCode = "C";
    DateRangeInputs referrals = in;
    referrals.SelectedCode = "F";
    DateRangeInputs secondRadiologist = in;
    // The fee report follows this code: D0001 prints the fees of VILLANUEVA, RAMON and D0002 those
    // of CASTILLO, TERESA.
    secondRadiologist.radiologistCode = "D0002";

    struct Case
    {
        const char *name;
        // Called inside the loop, so each report is built and printed under its own name in the
        // trace.
        std::function<QStringList()> lines;
        QStringList wanted;
    };
    // One month is cut in several ways, so the totals must agree. The site audit's groups of 6, 8
    // and 2 lines make 16, and 3,485.00, 3,595.00 and 1,684.50 make 8,764.50, which the
    // mammography audit and the income reports also reach. Grouping the income changes no total:
    // CHEST with 11 and 6,464.50, SPINE with 1 and 900.00 and the 2 SKULL APL at 1,400.00 give 14
    // and 8,764.50.
    const Case cases[] = {
        {"bmd audit", [&] { return namedLines(reports::bmdAuditLaunch(in)); }, {"OSTEOPOROSIS AUDIT REPORT", "February 1, 2024 to February 29, 2024", "02/04/2024", "C000215B | RAMOS, JOSEFINA CRUZ | IN-PATIENT | BONE DENSITOMETRY LUMBAR | 2,500.00", "SPINE", "Total 02/04/2024 (1 lines) | 2,500.00", "Grand total (2 lines) | 4,700.00"}},
        {"mammography", [&] { return namedLines(reports::mammographyLaunch(in)); }, {"MAMMOGRAPHY REPORT", "02/07/2024 | RAMOS, JOSEFINA CRUZ | 61 | BILATERAL MAMMOGRAPHY | PENDING | 2,500.00", "Number of examinations: 2 | 4,750.00"}},
        {"mammography audit", [&] { return namedLines(reports::mammoAuditLaunch(in)); }, {"AUDIT REPORT", "02/05/2024", "C000214X | FLORES, ERNESTO BAUTISTA | IN-PATIENT | PORTABLE CHEST AP | -800.00", "Total 02/05/2024 (3 lines) | 900.00", "Grand total (16 lines) | 8,764.50"}},
        {"site audit", [&] { return namedLines(reports::siteAuditLaunch(in)); }, {"AUDIT REPORT", "HMO AND COMPANY", "C000212X | MERCADO, ALMA REYES | OUT-PATIENT | CHEST PA/LATERAL | 585.00", "Total HMO AND COMPANY (6 lines) | 3,485.00", "IN-PATIENT", "Total IN-PATIENT (8 lines) | 3,595.00", "OUT-PATIENT AND CASH", "Total OUT-PATIENT AND CASH (2 lines) | 1,684.50", "Grand total (16 lines) | 8,764.50"}},
        {"site income", [&] { return namedLines(reports::siteIncomeLaunch(in)); }, {"INCOME REPORT", "X-RAY", "CHEST PA | 7 | 3,195.00 | 0.00 | 3,195.00", "PORTABLE CHEST AP | 1 | 800.00 | 0.00 | 800.00", "Grand total | 14 | 8,764.50 | 0.00 | 8,764.50"}},
        {"doctors' contribution", [&] { return namedLines(reports::doctorsContributionLaunch(in)); }, {"DOCTORS CONTRIBUTION REPORT", "PASCUAL, LOURDES | 4 | 16 | 6,585.00", "SALAZAR, VICENTE | 3 | 3 | 1,684.50", "Total | 7 | 19 | 8,269.50"}},
        {"income", [&] { return launchLines(reports::incomeLaunch(in)); }, {"INCOME REPORT", "X-RAY", "SKULL APL | 2 | 1,400.00 | 0.00 | 1,400.00", "Grand total | 14 | 8,764.50 | 0.00 | 8,764.50"}},
        {"income grouped", [&] { return launchLines(reports::incomeLaunch(grouped)); }, {"CHEST", "CHEST PA/LATERAL | 3 | 2,469.50 | 0.00 | 2,469.50", "Total CHEST | 11 | 6,464.50 | 0.00 | 6,464.50", "SPINE", "Total SPINE | 1 | 900.00 | 0.00 | 900.00", "Grand total | 14 | 8,764.50 | 0.00 | 8,764.50"}},
        {"income at RIV, one exam", [&] { return launchLines(reports::incomeLaunch(rivExam)); }, {"CHEST PA | 7 | 3,195.00 | 0.00 | 3,195.00", "Grand total | 7 | 3,195.00 | 0.00 | 3,195.00"}},
        // The demo radiologist verified every verified result, whoever read it.
        {"consultants", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(consultants)); }, {"RESULTS: CONSULTANTS", "Dela Cruz, Maria", "MAMMOGRAPHY | 1", "X-RAY | 9", "Total Dela Cruz, Maria | 32", "Grand total | 32"}},
        {"residents", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(residents)); }, {"RESULTS: RESIDENTS", "ESPINOSA, KRISTINE", "BM | 1", "Total ESPINOSA, KRISTINE | 3", "ESTRADA, JOEL", "Total ESTRADA, JOEL | 3", "Grand total | 6"}},
        {"technologists", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(technologists)); }, {"RESULTS: TECHNOLOGISTS", "Aquino, Ramil", "Total Aquino, Ramil | 12", "O'Brien, Grace", "Total O'Brien, Grace | 11", "Santos, Jose", "X-RAY | 2", "Grand total | 25"}},
        {"referrals", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(referrals)); }, {"RESULTS: REFERRALS", "SALAZAR, VICENTE", "MAMMOGRAPHY | 1", "Total SALAZAR, VICENTE | 15", "Grand total | 57"}},
        {"fees", [&] { return launchLines(reports::dailyProfessionalFeesLaunch(in, false)); },
         {"DAILY SUMMARY OF PROFESSIONAL FEES", "VILLANUEVA, RAMON", "02/02/2024",
          "RAMOS, JOSEFINA CRUZ | SKULL APL | 140.00 | PAID", "Total 02/02/2024 | 140.00",
          "MERCADO, ALMA REYES | BILATERAL MAMMOGRAPHY | 500.00 | UNPAID", "Total fees (3 lines) | 820.00"}},
        // With the requests, the lines he read without a fee are listed too.
        {"fees with requests", [&] { return launchLines(reports::dailyProfessionalFeesLaunch(in, true)); },
         {"02/03/2024", "MERCADO, ALMA REYES | CHEST PA/LATERAL | NO FEE", "Total 02/03/2024 | 0.00",
          "02/13/2024", "MERCADO, ALMA REYES | CHEST PA | NO FEE"}},
        {"fees of another", [&] { return launchLines(reports::dailyProfessionalFeesLaunch(secondRadiologist, false)); }, {"DAILY SUMMARY OF PROFESSIONAL FEES", "CASTILLO, TERESA", "02/03/2024", "GONZALES, RICARDO PEREZ | CHEST PA | 90.00 | PAID", "Total 02/03/2024 | 90.00", "RAMOS, JOSEFINA CRUZ | BONE DENSITOMETRY LUMBAR SPINE | 500.00 | UNPAID", "Total fees (4 lines) | 1,190.00"}},
        {"unsettled fees", [&] { return launchLines(reports::unsettledProfFeesLaunch(in)); }, {"DAILY SUMMARY OF UNSETTLED PROFESSIONAL FEES", "VILLANUEVA, RAMON", "02/05/2024 | DIAZ, MARISOL SANTIAGO | LUMBOSACRAL SPINE APL | 180.00", "Total VILLANUEVA, RAMON (1 fees) | 180.00", "Total unsettled (1 fees) | 180.00"}},
        {"diagnostic log", [&] { return launchLines(reports::diagnosticLogLaunch(in)); }, {"DIAGNOSTIC LOG", "February 1, 2024 to February 29, 2024", "02/03/2024 MERCADO, ALMA REYES | 40/F | OUT-PATIENT | CHEST PA/LATERAL | PASCUAL, LOURDES | VILLANUEVA, RAMON DRAFT", "Number of examinations: 19"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = c.lines();
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

// The income report's window offers an export: the workbook holds the report's texts.
TEST_F(DbReportTable, TheIncomeReportExportsToAWorkbook)
{
    const reports::ReportLaunch launch = reports::incomeLaunch(xray(february()));
    const QStringList printed = launchLines(launch);
    // An empty printout stops the test here, before a workbook is written from the same launch
    // values.
    ASSERT_FALSE(printed.isEmpty());

    // launchLines gives back only text, while writeExcel needs the result of a run. The template
    // is therefore loaded again, and its logon and values are set before run() is called.
    report::Report income = report::Report::load(TEST_SOURCE_DIR "/reports/IncomeReport_Newer.rpt");
    ModFunc::SetReportTableLogOn(income, "radiology.rptCharges", "RADIOLOGY");
    income.setParameters(launch.values);
    QTemporaryDir dir;
    const QString written = report::writeExcel(income.run(*core::state().session.CurrentUser.SQLConnection),
                                               dir.filePath("income.xlsx"));
    QProcess unzip;
    // An .xlsx file is a zip archive whose shared cell texts are kept in xl/sharedStrings.xml, and
    // -p writes that entry to standard output. The test needs the unzip program on the machine.
    unzip.start("unzip", {"-p", written, "xl/sharedStrings.xml"});
    // Waits ten seconds at most. If unzip cannot start there is no output, the list below stays
    // empty and the final checks fail.
    unzip.waitForFinished(10000);
    QStringList strings;
    // Steps through the XML token by token and keeps the content of each t element, which holds
    // the text of a string. atEnd() is also true after a parse error, so damaged output ends the
    // loop.
    for (QXmlStreamReader x(unzip.readAllStandardOutput()); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
            strings << x.readElementText();
    // The match is on a whole string, so "Grand total" must stand in the workbook by itself, apart
    // from its figures.
    for (const char *text : {"INCOME REPORT", "CHEST PA", "Grand total"})
        EXPECT_TRUE(strings.contains(text)) << text << " not in " << strings.join(" | ").toStdString();
}

} // namespace
