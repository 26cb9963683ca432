/*
 * Runs the daily window's reports and the in-patient census on the demo database and compares the
 * printed text with known rows and totals, most of them for 15 February 2024. A daily report is
 * built from a set of inputs; its stored procedure, if it has one, is called first, and then its
 * template is printed as a named or an ordinary launch. The census test skips the builders: it
 * calls the procedure and fills the launch itself. Both tests walk a table of cases and check the
 * expected lines in order.
 */
#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/report/ExcelExport.h"
#include "reports/DailyBuilders.h"
#include "reports/ReportLauncher.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::DateRangeInputs;
using reports::DailyReport;

// The demo's X-ray department (type 1) on the server's day, 15 February 2024, as clerk 1002.
DateRangeInputs today(DateRangeInputs in)
{
    // The inputs carry the range both as text and as dates, so the two forms must name the same
    // day. Begin equals end because one day is reported.
    in.beginText = in.endText = "02/15/2024";
    in.begin = in.end = QDate(2024, 2, 15);
    in.CurrentRevenueID = "XR";
    in.CurrentDepartmentGtype = "1";
    in.employeeCode = "1002";
    in.employeeName = "SANTOS, MARIA";
    return in;
}

class DbDailyReportsTable : public DbReportTable
{
protected:
    // The report's procedure run on the demo, then its template as the window opens it.
    QStringList lines(const DailyReport &report)
    {
        // Called before the printing below, so that the template finds what the procedure has
        // prepared. A report without a procedure goes straight to its template.
        if (report.prepare)
            demoDatabase().call(report.prepare->procedure,
                                db::Arguments(std::vector<QVariant>(report.prepare->arguments.begin(),
                                                                    report.prepare->arguments.end())));
        // A DailyReport carries two launches and the kind picks one: Named prints report.named,
        // and every other kind prints report.launch.
        if (report.launch.kind == reports::LaunchKind::Named)
            return namedLines(report.named);
        return launchLines(report.launch);
    }
};

// Each template of the daily window on the demo's day: its heading, known rows and totals, as
// pdftotext reads them.
TEST_F(DbDailyReportsTable, TheDailyTemplatesPrintTheDemoDay)
{
    const DateRangeInputs in = today(february());
    // Both variants are copies of the day's inputs, so the department and the clerk stay the same.
    // This one changes only the grouping; the month below changes only the range, again as text
    // and as dates together.
    DateRangeInputs bySection = in;
    bySection.groupBySection = true;
    DateRangeInputs month = in;
    month.beginText = "02/01/2024";
    month.begin = QDate(2024, 2, 1);
    month.endText = "02/29/2024";
    month.end = QDate(2024, 2, 29);

    struct Case
    {
        const char *name;
        // Held as a function so that a report is built and run only in its own round of the loop,
        // under its own trace. The lambdas capture the inputs by reference, which works because
        // the inputs live as long as the table.
        std::function<QStringList()> lines;
        QStringList wanted;
        QStringList unwanted = {};
    };
    // Several cases describe the same examinations, so their totals must agree. The 10
    // examinations at 6,534.50 in the D.I.P.S. report are the 3 in-patient ones at 1,950.00 plus
    // the 7 out-patient ones at 4,584.50, and the daily censuses print the same parts. The
    // out-patient total is the same by section, 3,684.50 plus 900.00, and by doctor, 2,900.00 plus
    // 1,684.50. Fees with requests grow from 2 lines to 8 but stay at 550.00, because the added
    // lines carry no fee.
    const Case cases[] = {
        {"consumption", [&] { return lines(reports::filmConsumptionReport(in)); },
         {"XRAY-FILM CONSUMPTION REPORTS", "As of February 15, 2024", "8x10 | 2 | 1 | 3", "11x14 | 0 | 2 | 2",
          "KODAK DRYFILM | 3 | 0 | 3", "Total films | 10", "Encoded by: SANTOS, MARIA"}},
        {"wastage", [&] { return lines(reports::filmWastageReport(in)); },
         {"XRAY-FILM WASTAGE REPORT", "KODAK DRYFILM | 1 | CT-240002 | RAMOS, JOSEFINA | PRINTER JAM /",
          "O'Brien, Grace", "Total KODAK | 0 | 0 | 1", "DRYFILM", "10x12 | 1 | XR-240002 | RAMOS, JOSEFINA CRUZ FOGGED / Aquino,",
          "Ramil", "Total films | 2"}},
        {"dips", [&] { return lines(reports::dipsReport(in)); },
         {"D.I.P.S. REPORT", "February 15, 2024", "IN-PATIENT", "RAMOS, JOSEFINA CRUZ | CHEST PA | 3 | C000201X | 450.00",
          "IN-PATIENT: 3 examinations | 4 | 1,950.00", "OUT-PATIENT", "DIAZ, MARISOL SANTIAGO | LUMBOSACRAL SPINE APL | 0 | OR000501 | 900.00",
          "Total for the day: 10 examinations | 7 | 6,534.50", "Prepared by: SANTOS, MARIA"}},
        {"24 hours", [&] { return lines(reports::twentyFourHourReport(in)); },
         {"X-RAY FILMS, 24 HOURS", "8x10", "08:30 AM | RAMOS, JOSEFINA CRUZ | CHEST PA | 2",
          "09:00 AM | MERCADO, ALMA REYES | CHEST PA | 1", "Total 8x10 | 3", "Total KODAK DRYFILM | 3", "Total films | 10"}},
        {"hmo", [&] { return lines(reports::dailySummaryPerPatientType(in, "A")); },
         {"DAILY SUMMARY OF PATIENTS", "HMO", "MERCADO, ALMA REYES | FAMILY HEALTH HMO | CHEST PA | 450.00", "Total (2 examinations) | 1,100.00"},
         {"DIAZ, MARISOL | METRO LOGISTICS INC. | CHEST PA"}},
        {"corporate", [&] { return lines(reports::dailySummaryPerPatientType(in, "C")); },
         {"CORPORATE ACCOUNTS", "DIAZ, MARISOL SANTIAGO | METRO LOGISTICS INC. | LUMBOSACRAL SPINE APL | 900.00",
          "Total (6 examinations) | 3,750.00"}},
        {"fees", [&] { return lines(reports::dailyProfFeesReport(in, false)); },
         {"DAILY SUMMARY OF PROFESSIONAL FEES", "DOMINGO, ARNEL", "MENDOZA, ROSA BAUTISTA | WHOLE ABDOMEN ULTRASOUND | 400.00 | UNPAID",
          "RAMOS, JOSEFINA CRUZ | CHEST PA | 150.00 | PAID", "Total DOMINGO, ARNEL | 550.00", "Total fees (2 lines) | 550.00"},
         {"RAMOS, JOSEFINA | ABDOMEN SUPINE | NO FEE"}},
        // DELA CRUZ read today's X-ray results and the two CT results she verified.
        {"fees with requests", [&] { return lines(reports::dailyProfFeesReport(in, true)); },
         {"DELA CRUZ, MARIA", "RAMOS, JOSEFINA | ABDOMEN SUPINE | NO FEE", "MERCADO, ALMA | CHEST PA/LATERAL | NO FEE",
          "RAMOS, JOSEFINA | CT CHEST PLAIN | NO FEE", "DOMINGO, ARNEL", "Total fees (8 lines) | 550.00"}},
        {"discharge fees", [&] { return lines(reports::dischargePFMonitorReport(in, false)); },
         {"PROFESSIONAL FEES OF DISCHARGED PATIENTS", "MENDOZA, ROSA BAUTISTA | WHOLE ABDOMEN ULTRASOUND | 400.00 | UNPAID",
          "Total fees (1 lines) | 400.00"},
         {"RAMOS, JOSEFINA CRUZ | CHEST PA | 150.00 | PAID"}},
        {"discharges", [&] { return lines(reports::dailyDischargeListReport(in)); },
         {"DAILY DISCHARGE LIST", "2400006 | MENDOZA, ROSA | ST501 | 02/11/2024 10:00 AM | 02/15/2024 09:00 AM", "BAUTISTA",
          "2400001 | DELA CRUZ, JUAN SANTOS W201 | 02/13/2024 10:00 AM | 02/15/2024 10:00 AM", "Number of discharges: 2",
          "Prepared by: SANTOS, MARIA"}},
        {"notices", [&] { return lines(reports::dischargeNoticesReport(in)); },
         {"LIST OF DISCHARGE NOTICES", "2400001 DELA CRUZ, JUAN SANTOS (room W201), notice 08:00 AM by RN L. PASCUAL",
          "(no department yet) | NOT CLEARED", "ULTRASOUND | CLEARED | 02/15/2024 09:30 AM | Reyes, Amelia", "Number of lines: 2"}},
        {"in-patient census", [&] { return lines(reports::dailyCensusReport(in, "I", false)); },
         {"IN-PATIENT DAILY CENSUS", "February 15, 2024", "02/15/2024 08:30 AM RAMOS, JOSEFINA CRUZ | 201 | CHEST PA | PASCUAL, LOURDES | C000201X | 450.00",
          "Total (3 examinations) | 1,950.00"}},
        {"out-patient census by section", [&] { return lines(reports::dailyCensusReport(bySection, "O", false)); },
         {"OUT-PATIENT DAILY CENSUS", "CHEST", "Total CHEST (6 examinations) | 3,684.50", "SPINE", "Total SPINE (1 examinations) | 900.00",
          "Total (7 examinations) | 4,584.50"}},
        {"out-patient census by doctor", [&] { return lines(reports::dailyCensusReport(in, "O", true)); },
         {"PASCUAL, LOURDES", "5 examinations | 2,900.00", "SALAZAR, VICENTE", "2 examinations | 1,684.50", "Total (7 examinations) | 4,584.50"}},
        {"in-patient census by station, month", [&] { return lines(reports::monthlyCensusReport(month, "I", true)); },
         {"IN-PATIENT MONTHLY CENSUS", "February 1, 2024 to February 29, 2024",
          "02/02/2024 08:07 AM RAMOS, JOSEFINA CRUZ | 201 | SKULL APL | PASCUAL, LOURDES | C000211X | 700.00", "Total (7 examinations) | 4,700.00"}},
        {"monthly census", [&] { return lines(reports::monthlyCensusReport(month, "O", false)); },
         {"OUT-PATIENT MONTHLY CENSUS", "02/03/2024 08:14 AM GONZALES, RICARDO PEREZ | OUT-PATIENT CHEST PA | SALAZAR, VICENTE | OR000611 | 450.00",
          "Total (12 examinations) | 6,519.50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Run once and kept, so that the checks and the failure message use the same printout.
        const QStringList printed = c.lines();
        EXPECT_TRUE(inOrder(printed, c.wanted)) << printed.join('\n').toStdString();
        // QStringList::contains compares whole lines, so an unwanted entry must be written exactly
        // as the line would print; a fragment would never match.
        for (const QString &line : c.unwanted)
            EXPECT_FALSE(printed.contains(line)) << line.toStdString();
    }
}

// The in-patient census of the demo's day, alphabetical and by station.
TEST_F(DbDailyReportsTable, TheCensusTemplatesPrintTheDemoDay)
{
    struct Case
    {
        const char *procedure, *templateName, *database;
        QStringList wanted;
        QStringList unwanted = {};
    };
    // Both cases end at 24 patients. The second adds subtotals by station, such as 5 for 2W and 1
    // for 5ST, without changing the total.
    const Case cases[] = {
        {"patient_data.sp_adm_censusallpatient", "GrandCensus_ULW.rpt", "Patient_Data",
         {"INPATIENT CENSUS", "As of 2024/02/15", "S301 | 2610002 | AQUINO, TERESA DY | 0/F | 02/12/2024 10:00 AM PASCUAL, LOURDES",
          "ST501 | 2400006 | MENDOZA, ROSA BAUTISTA | 44/F | 02/11/2024 10:00 AM", "Number of patients: 24"}},
        {"patient_data.sp_adm_censusbystation", "CensusStation.rpt", "patient_data",
         {"CENSUS REPORT", "Station 2W", "W201 | 2400001 | DELA CRUZ, JUAN SANTOS | 53/M | 02/13/2024 10:00 AM",
          "201 | 2410001 | RAMOS, JOSEFINA CRUZ | 61/F | 02/12/2024 10:00 AM PASCUAL, LOURDES",
          "Station 2W: 5 patients", "Station 5ST: 1 patients", "Number of patients: 24"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templateName);
        // Has to come before the launch, so that the template is printed after the procedure has
        // run for that date. The date is written year first here, unlike the month-first text of
        // the daily reports, and the heading "As of 2024/02/15" repeats it in that form.
        demoDatabase().call(c.procedure, {"2024/02/15", ""});
        // Filled by hand, as no builder is called for the census: a typed launch with the date as
        // its only value.
        reports::ReportLaunch launch;
        launch.kind = reports::LaunchKind::Typed;
        launch.templateName = c.templateName;
        launch.database = c.database;
        launch.values = {"2024/02/15"};
        const QStringList printed = launchLines(launch);
        EXPECT_TRUE(inOrder(printed, c.wanted)) << printed.join('\n').toStdString();
        for (const QString &line : c.unwanted)
            EXPECT_FALSE(printed.contains(line)) << line.toStdString();
    }
}

} // namespace
