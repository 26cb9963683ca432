/*
 * Runs operations report codes against the demo's February and compares the printed lines with
 * texts known beforehand. The first two tests share one shape: a table pairs a code and its inputs
 * with the wanted texts, and a loop prints each report and looks for those texts in order. The
 * logbook test skips the codes and hands over ready-made launches, because there the list of
 * values decides the layout. The last test opens the logbook through the program's hand-over
 * state, writes it to a workbook and reads the texts back out of the archive.
 */
#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/Report.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>


namespace {

using reports::DateRangeInputs;

// The operations reports on the demo's February in X-ray: their heading, a known row, a group's
// total and the grand total, as pdftotext reads them.
TEST_F(DbReportTable, TheOperationsReportsPrintTheDemoMonth)
{
    // The base inputs are filled completely before they are copied, so each copy below differs
    // from them in a single field.
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.employeeCode = "1001";
    in.SelectedCode = "D0001";
    // STATISCALREPORTS is one code with two groupings, chosen by the sub-code: "1" prints by
    // admission type and "3" by account type. Both must reach the same grand total: 2 + 7 + 10 and
    // 11 + 5 + 3 examinations are both 19, for 8,269.50.
    DateRangeInputs admission = in;
    admission.ReportSubCode = "1";
    DateRangeInputs account = in;
    account.ReportSubCode = "3";
    // Serves the empty case: a section without pending readings still prints its heading and a
    // count of 0.
    DateRangeInputs mammography = in;
    mammography.CurrentRevenueID = "MM";

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        // Texts that must come in this order. They are a selection, so other lines may stand
        // between them: VILLANUEVA's 4 results are followed directly by the total of 19, though
        // other readers' rows make up the rest.
        QStringList wanted;
    };
    // Several totals check each other. The audit report has 16 lines and the procedure report 14,
    // yet both end at 8,764.50, since the audit enters a cancellation as a negative line, such as
    // FLORES's -800.00. The in-patient and out-patient counts of the census, 7 and 12, add up to
    // the 19 examinations that the statistics show.
    const Case cases[] = {
        {"RESULTSCLASSIFICATION", in,
         {"RESULTS BY READER", "Reader | Pending | Drafted | Verified | Released | Total",
          "VILLANUEVA, RAMON | 0 | 2 | 2 | 0 | 4", "Total | 6 | 4 | 6 | 3 | 19"}},
        {"STATISCALREPORTS", admission,
         {"EXAMINATIONS BY ADMISSION TYPE", "EMERGENCY", "CHEST PA/LATERAL | 1 | 1,234.50",
          "Total EMERGENCY | 2 | 1,234.50", "Total IN-PATIENT | 7 | 3,100.00", "Total OUT-PATIENT | 10 | 3,935.00",
          "Grand total | 19 | 8,269.50"}},
        {"STATISCALREPORTS", account,
         {"EXAMINATIONS BY ACCOUNT TYPE", "CORPORATE", "Total CORPORATE | 11 | 4,900.00", "HMO",
          "Total HMO | 5 | 1,685.00", "PERSONAL", "Total PERSONAL | 3 | 1,684.50", "Grand total | 19 | 8,269.50"}},
        // The employee's home department holds every section.
        {"STATISTICALMODALITY", in,
         {"STATISTICAL SUMMARY REPORT", "MAMMOGRAPHY", "BILATERAL MAMMOGRAPHY | 2 | 4,750.00",
          "Total X-RAY | 19 | 8,269.50", "Grand total | 55 | 103,619.50"}},
        {"PENDINGRESULTS", in,
         {"PENDING READINGS", "VILLANUEVA, RAMON", "02/03/2024 MERCADO, ALMA REYES | CHEST PA/LATERAL | DRAFT | 12",
          "Pending readings: 2"}},
        {"PENDINGRESULTS", mammography, {"PENDING READINGS", "Pending readings: 0"}},
        {"PATIENTCENSUS", in,
         {"PATIENT CENSUS", "IN-PATIENT", "02/02/2024 RAMOS, JOSEFINA CRUZ | 61/F | SKULL APL | PASCUAL, LOURDES",
          "IN-PATIENT: 7 examinations", "OUT-PATIENT", "OUT-PATIENT: 12 examinations", "Number of examinations: 19"}},
        {"AUDIT", in,
         {"AUDIT REPORT", "02/05/2024", "C000214X | FLORES, ERNESTO BAUTISTA | IN-PATIENT | PORTABLE CHEST AP | -800.00",
          "Total 02/05/2024 (3 lines) | 900.00", "Grand total (16 lines) | 8,764.50"}},
        {"PROCEDURE", in,
         {"PROCEDURE REPORT", "X-RAY", "CHEST", "CHEST PA/LATERAL | 3 | 2,469.50", "Total CHEST | 11 | 6,464.50",
          "Grand total | 14 | 8,764.50"}},
        {"ADJUSTMENT", in,
         {"ADJUSTMENT REPORT", "02/05/2024 FLORES, ERNESTO | PORTABLE CHEST AP | 800.00 | WRONG EXAM REQUESTED | 1002",
          "Cancelled lines: 2 | 800.00"}},
        {"STATREPORTPERCLASS", in,
         {"STATISTICAL REPORT PER ROOM CLASS", "OUT-PATIENTS", "Total OUT-PATIENTS | 12 | 5,169.50",
          "Grand total | 19 | 8,269.50"}},
        {"STATDOC", in,
         {"STATISTICAL REPORT BY REFERRING DOCTOR", "SALAZAR, VICENTE", "CHEST PA/LATERAL | 1 | 1,234.50",
          "Total SALAZAR, VICENTE | 3 | 1,684.50", "Grand total | 19 | 8,269.50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList lines = reportLines(c.code, c.in);
        // An expectation rather than an assertion, so one wrong report does not keep the later
        // ones from being checked. On failure the whole printed text is shown, which also tells
        // apart two cases with the same code.
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

// The films, turn-around, assessment and supply reports on the same month: X-ray's films on
// three days, CT's film stock with its delivery, three exams with standards, the paid and the
// open cash assessments, the supplies of the month's slips.
TEST_F(DbReportTable, TheFilmTurnAroundAssessmentAndSupplyReportsPrintTheDemoMonth)
{
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.employeeCode = "1001";
    // The same film inventory code is run for both sections, because only CT has a stock card to
    // print deliveries and a balance from.
    DateRangeInputs ct = in;
    ct.CurrentRevenueID = "CT";

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        QStringList wanted;
    };
    // The figures can be followed by hand. CT's film balance is 50 delivered less 3 and 1, which
    // leaves 46. Of the 9 results in the turn-around summary, 3 are on time, 4 are late and 2 have
    // no standard in force. A result that takes exactly its standard is on time, as XR-240104 with
    // 2:00 against 2:00, while XR-240102 with 2:00 against 1:00 is late. X-ray's 14 and 2 films
    // appear in both the monthly report and the film inventory.
    const Case cases[] = {
        // The month's totals take in the films of the demo's today (02/15/2024 here), which the daily
        // reports show.
        {"MONTH", in,
         {"MONTHLY REPORT OF FILMS", "February", "02/03/2024", "14x17 | 1 | 1 | 2", "Total 02/03/2024 | 2 | 1 | 3",
          "Total for February | 14 | 2 | 16"}},
        // The retired standard of CHEST PA/LATERAL counts its results neither on time nor late.
        {"TURN AROUND TIME - SUMMARY", in,
         {"TURN AROUND TIME - SUMMARY", "CHEST PA | 1:00 | 4 | 2 | 2", "CHEST PA/LATERAL | 2 | 0 | 0",
          "Total | 9 | 3 | 4", "LATE RESULTS", "XR-240102 | GONZALES, RICARDO | CHEST PA | 02/03/2024 08:14 AM | 1:00 | 2:00",
          "Late results: 4", "RESULTS ON TIME",
          "XR-240104 | DIAZ, MARISOL | LUMBOSACRAL SPINE APL | 02/05/2024 08:28 AM | 2:00 | 2:00", "Results on time: 3"}},
        {"TURN AROUND TIME - DETAILED", in,
         {"TURN AROUND TIME - DETAILED",
          "XR-240101 | RAMOS, JOSEFINA | SKULL APL | 02/02/2024 08:07 08:22 | 08:42 | 02/02/2024 09:07 02/02/2024 10:07 | "
          "2:00 | LATE",
          "Results: 9 | Late: 4 | Average: 123 minutes"}},
        // NAVARRO's XR1193 has a paid line and an open one.
        {"PAIDASSESSMENT", in,
         {"PAID ASSESSMENTS", "XR1190 | 02/12/2024 | CASTILLO, ELENA MORALES | SKULL APL | 700.00 | OR-55501",
          "Total XR1190 (3 lines) | 2,250.00", "Total XR1193 (1 lines) | 650.00", "Grand total (5 lines) | 3,350.00"}},
        {"UNPAIDASSESSMENT", in,
         {"UNPAID ASSESSMENTS", "XR1193 | 02/15/2024 | NAVARRO, MIGUEL REYES | CHEST PA | 450.00",
          "Total XR1193 (1 lines) | 450.00", "Grand total (2 lines) | 900.00"}},
        {"STAT", in,
         {"INVENTORY REPORT", "40001 | SURGICAL GAUZE 4X4 | 2 | 6 | 84.00", "Total (2 items) | 3 | 7 | 194.00"}},
        // X-ray keeps no film stock card: no deliveries, no balance.
        {"FILMINVENT", in,
         {"RADIOLOGY DEPARTMENT", "FILM INVENTORY REPORT", "14x17 | 3 | 1", "Total (6 sizes) | 14 | 2"}},
        {"FILMINVENT", ct, {"FILM INVENTORY REPORT", "KODAK DRYFILM | 50 | 3 | 1 | 46", "Total (1 sizes) | 50 | 3 | 1 | 46"}},
    };
    for (const Case &c : cases) {
        // FILMINVENT occurs twice, so the trace adds the section's code to keep the two runs
        // apart, as in "FILMINVENT CT".
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.code), c.in.CurrentRevenueID).toStdString());
        const QStringList lines = reportLines(c.code, c.in);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

// One logbook for three lists of values: the row's own three, the six of two sites and the nine
// of the others with their company and patient-type filters and the user's name.
TEST_F(DbReportTable, TheLogbookReadsEachOfItsThreeLayouts)
{
    const DateRangeInputs in = february();
    const QString b = in.beginText, e = in.endText;
    // Builds a launch of the one logbook template, so the cases differ only in the number and
    // content of their values.
    const auto logbook = [](QVariantList values) {
        return reports::ReportLaunch{.templateName = "LogbookReport.rpt", .values = std::move(values)};
    };
    // Heading texts made up for this test, so finding them in the output shows that the heading
    // came from the values and not from the session's hospital. The title is expected back in
    // capitals.
    const QString name = "KELDOS MEDICAL CENTER", address = "2 Keldos Road", title = "X-RAY Logbook Report";
    struct Case
    {
        const char *layout;
        reports::ReportLaunch launch;
        QStringList wanted;
        // Texts that may not occur anywhere in the output, not even as part of a longer line.
        QStringList absent;
    };
    // With three values the heading falls back on the session's hospital and no "Prepared by" line
    // is printed. With nine, the fourth value is the company, the fifth the patient type and the
    // last the user's name. Type "I" cuts the 19 lines to the 7 in-patient ones, and company C101
    // with type "A" leaves 11.
    const Case cases[] = {
        {"three", logbook({b, e, "XR"}),
         {core::state().hospital.HospitalName, core::state().hospital.HospitalAddress, "LOGBOOK REPORT",
          "Total 02/03/2024: 2 lines", "Number of lines: 19"},
         {"Prepared by"}},
        {"six", logbook({b, e, "XR", name, address, title}),
         {name, address, "X-RAY LOGBOOK REPORT", "Number of lines: 19"}, {"Prepared by"}},
        {"nine, in-patients", logbook({b, e, "XR", "", "I", name, address, title, "ADMIN, USER"}),
         {name, address, "X-RAY LOGBOOK REPORT", "Number of lines: 7", "Prepared by: ADMIN, USER"},
         {"OUT-PATIENT"}},
        {"nine, one company", logbook({b, e, "XR", "C101", "A", name, address, title, "ADMIN, USER"}),
         {"X-RAY LOGBOOK REPORT", "Number of lines: 11"}, {"FAMILY HEALTH HMO", "OUT-PATIENT AND CASH"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        const QStringList lines = launchLines(c.launch);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
        // The lines are joined first, so the search covers the whole report in one text.
        for (const QString &text : c.absent)
            EXPECT_FALSE(lines.join("\n").contains(text)) << text.toStdString();
    }
}

// The logbook's window offers an export (by its title, "Logbook Report"): the workbook holds the
// logbook's texts.
TEST_F(DbReportTable, TheLogbookExportsToAWorkbook)
{
    core::HandOver &h = core::state().handover;
    ModFunc::OpenReport(reports::reportPath("LogbookReport.rpt"), "RADIOLOGY",
                        {february().beginText, february().endText, "XR"});
    // An assertion, because the report is dereferenced below and must have been handed over by
    // then.
    ASSERT_TRUE(h.ReportOpened && h.CurrentReport);
    QTemporaryDir dir;
    // The path that the export returns is the one used from here on, not the name asked for.
    const QString written =
        report::writeExcel(h.CurrentReport->run(*core::state().session.CurrentUser.SQLConnection), dir.filePath("log.xls"));
    // The hand-over is state shared by the whole program, so the report is released here instead
    // of staying there after the test.
    h.CurrentReport.reset();
    QProcess unzip;
    // The workbook is a zip archive that keeps its cell texts in this entry, and -p sends the
    // entry to standard output. If the tool is absent or fails, the output is empty, no strings
    // are collected and the checks at the end fail.
    unzip.start("unzip", {"-p", written, "xl/sharedStrings.xml"});
    unzip.waitForFinished(10000);
    QStringList strings;
    // Collects the text of each t element. The reader also counts as being at its end after a
    // parse error, so broken or empty input ends the loop.
    for (QXmlStreamReader x(unzip.readAllStandardOutput()); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
            strings << x.readElementText();
    // The list is searched for whole strings, so each text must fill a shared string exactly and
    // not merely be part of one.
    for (const char *text : {"LOGBOOK REPORT", "RAMOS, JOSEFINA CRUZ", "SKULL APL", "Number of lines: 19"})
        EXPECT_TRUE(strings.contains(text)) << text << " not in " << strings.join(" | ").toStdString();
}

} // namespace
