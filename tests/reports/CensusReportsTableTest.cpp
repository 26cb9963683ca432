/*
 * Prints census, income, fee and film reports for the demo's February 2024 and compares chosen
 * lines with the text expected. Two tests work from tables: each case pairs a report code with a
 * set of inputs, reportLines turns the pair into printed lines, and inOrder checks the wanted ones
 * against them. The input sets are copies of one base that differ in a field or two, so a case
 * shows what that field changes. The last test goes through state shared by the program instead:
 * it opens a report, which lands in the hand-over state, and then exports it to a workbook, so
 * settings, clock and program folder must be in place before the export.
 */
#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/settings/UserSettings.h"
#include "reports/CensusReportRows.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "support/TestFrame.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;

// The census and section summary reports on the demo's February in X-ray (mammography for the
// "_MAMMO" forms): their heading, a known row, a group's total and the grand total.
TEST_F(DbReportTable, TheCensusAndSectionSummaryReportsPrintTheDemoMonth)
{
    // The base must be complete before the copies below are taken, since a field set on it later
    // would not reach them.
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.employeeName = "ADMIN, USER";
    // Same code as the department-wide case, narrowed by one procedure: CENSUSPERITEM drops from
    // 19 examinations worth 11,219.50 to the 3 skull examinations worth 2,100.00.
    DateRangeInputs skull = in;
    skull.procedureCode = "XR003";
    // Changes the revenue ID alone; the section name stays X-RAY, and the _MAMMO cases expect
    // mammography lines all the same.
    DateRangeInputs mammography = in;
    mammography.CurrentRevenueID = "MM";
    // The site code selects a different report under the same code: with TYX, CENSUSPERITEM prints
    // the transmittal of charges instead of the census per item.
    DateRangeInputs tyx = in;
    tyx.SiteCode = "TYX";
    // Starts from the RIV month and not from the base above, so revenue ID and employee name have
    // to be set again. The logbook case narrows by scope and siteExamCode where the skull case
    // uses procedureCode.
    DateRangeInputs riv = february("RIV");
    riv.CurrentRevenueID = "XR";
    riv.CurrentDepartmentForm = "X-RAY";
    riv.employeeName = "ADMIN, USER";
    riv.scope = DateRangeInputs::Scope::Inpatient;
    riv.siteExamCode = "XR003";

    struct Case
    {
        // A code may occur in several cases; CENSUSPERITEM stands here three times, and the inputs
        // decide what it prints.
        const char *code;
        DateRangeInputs in;
        // A selection of the report's lines in printed order, not the whole report. The figures
        // can be checked against each other when the demo data changes: TOPDOCHMO's 1,685.00 +
        // 7,400.00 + 2,134.50 gives 11,219.50, the same grand total as CENSUSPERITEM. CENSUSV2's
        // four columns add up to 0 + 7 + 2 + 8 = 17 against a total of 19, and the difference of 2
        // equals the examinations CENSUSPERSECTION counts as sex not given.
        QStringList wanted;
    };
    // The month takes in the demo's today (02/15/2024 here): its films and the fee paid on it.
    const Case cases[] = {
        {"CENSUS", in,
         {"X-RAY Section Patient Census", "02/03/2024", "XR-240102 | GONZALES, RICARDO PEREZ | OUT-PATIENT", "CHEST PA: 1",
          "Total 02/03/2024: 2 examinations", "CHEST PA: 5", "Total 02/15/2024: 10 examinations",
          "Number of examinations: 19"}},
        {"CENSUSPERSECTION", in,
         {"CENSUS REPORT WITH DEMOGRAPHICS", "02/03/2024 MERCADO, ALMA REYES | 40 | F | Antipolo | OUT-PATIENT | CHEST PA/LATERAL",
          "Number of examinations: 19", "Male: 2 Female: 15 Not given: 2",
          "Age 0-17: 0 18-39: 3 40-59: 7 60 and over: 7 Not given: 2"}},
        {"CENSUSV2", in,
         {"CENSUS BY PATIENT TYPE AND SEX", "CHEST PA | 0 | 2 | 2 | 3 | 8", "Total | 0 | 7 | 2 | 8 | 19"}},
        {"CENSUSPERITEM", skull,
         {"CENSUS REPORT PER ITEM", "SKULL APL", "02/02/2024 RAMOS, JOSEFINA CRUZ | IN-PATIENT | PASCUAL, LOURDES | 700.00",
          "Total SKULL APL (3 examinations) | 2,100.00", "Grand total (3 examinations) | 2,100.00"}},
        {"CENSUSPERITEM", in,
         {"CENSUS REPORT PER ITEM", "Total CHEST PA/LATERAL (4 examinations) | 2,469.50",
          "Grand total (19 examinations) | 11,219.50"}},
        {"INCOME_NEW", in,
         {"INCOME REPORT", "CHEST PA | 8 | 3,645.00 | 0.00 | 3,645.00", "Grand total | 18 | 11,714.50 | 0.00 | 11,714.50"}},
        {"INCOME_MAMMO", mammography,
         {"INCOME REPORT", "02/04/2024 MERCADO, ALMA REYES | BILATERAL MAMMOGRAPHY | VILLANUEVA, RAMON | 2,250.00",
          "Total BILATERAL MAMMOGRAPHY (2 examinations) | Gross 4,750.00 | 4,750.00",
          "Grand total (2 examinations) | Gross 4,750.00 | 4,750.00"}},
        {"MONTHLY", in, {"STATISTICAL REPORT", "CHEST PA | 3 | 5 | 8", "Grand total | 8 | 10 | 18"}},
        {"MONTHLY_MAMMO", mammography,
         {"STATISTICAL REPORT", "02/07/2024 RAMOS, JOSEFINA CRUZ | BILATERAL MAMMOGRAPHY | IN-PATIENT",
          "Total BILATERAL MAMMOGRAPHY: in-patients 1, out-patients 1 | 2", "Grand total: in-patients 1, out-patients 1 | 2"}},
        {"PF_REPORT", in,
         {"PROFESSIONAL FEE REPORT", "VILLANUEVA, RAMON | 2 | 320.00 | 140.00 | 180.00",
          "Grand total | 4 | 560.00 | 380.00 | 180.00"}},
        {"PF_REPORT_MAMMO", mammography,
         {"PROFESSIONAL FEE REPORT", "VILLANUEVA, RAMON", "02/04/2024 MERCADO, ALMA REYES | BILATERAL MAMMOGRAPHY | UNPAID | 500.00",
          "Total VILLANUEVA, RAMON (1 readings) | 500.00", "Grand total (1 readings) | 500.00"}},
        {"FILMWASTE", in,
         {"SPOILAGE REPORT", "14x17", "02/03/2024 | XR-240102 | GONZALES, RICARDO PEREZ | CHEST PA | 1 | PATIENT MOVED | O'Brien, Grace",
          "Total 14x17 | 1", "Films spoiled | 3"}},
        {"XRAY-FILM", in,
         {"DAILY FILM CONSUMPTION", "02/05/2024", "10x12 | 2", "Total 02/05/2024 | 3", "Films used | 14",
          "Prepared by: ADMIN, USER"}},
        {"TOPDOCHMO", in,
         {"DOCTORS' CONTRIBUTION BY ACCOUNT TYPE", "PASCUAL, LOURDES | 4 | 1,685.00 | 7,400.00 | 0.00 | 9,085.00",
          "SALAZAR, VICENTE | 3 | 0.00 | 0.00 | 2,134.50 | 2,134.50",
          "Grand total (2 doctors) | 1,685.00 | 7,400.00 | 2,134.50 | 11,219.50"}},
        {"STATGROUPED", in,
         {"STATISTICAL REPORT BY EXAM SECTION", "CHEST", "CHEST PA | 3 | 5 | 8", "Total CHEST | 4 | 8 | 12",
          "Grand total | 8 | 10 | 18", "Prepared by: ADMIN, USER"}},
        // Every section's lines, whatever the department.
        {"DAILY CENSUS REPORT", in,
         {"DAILY CENSUS REPORT", "02/04/2024", "MAMMOGRAPHY | 1 | 0 | 1 | 1", "Total 02/04/2024 | 1 | 3 | 4",
          "Grand total | 22 | 35 | 57"}},
        // Ultrasound's evening and early-morning examinations, whatever the department.
        {"RAD-TECH ON CALL REPORT", in,
         {"RAD-TECH ON-CALL REPORT", "Aquino, Ramil", "Total Aquino, Ramil: 1 examinations", "O'Brien, Grace",
          "Total O'Brien, Grace: 2 examinations", "Examinations on call: 3"}},
        {"CENSUSPERITEM", tyx,
         {"MONTHLY TRANSMITTAL OF CHARGES", "02/05/2024", "C000214X | FLORES, ERNESTO BAUTISTA | PORTABLE CHEST AP | -800.00",
          "Total 02/05/2024 (3 charges) | 900.00", "Grand total (20 charges) | 11,714.50"}},
        // The site's logbook: in-patients' skull series only.
        {"RADLOGBOOK", riv,
         {"X-RAY LOGBOOK REPORT", "Total 02/10/2024: 1 lines", "Number of lines: 3", "Prepared by: ADMIN, USER"}},
    };
    for (const Case &c : cases) {
        // Names the failing case in the test output; the procedure code tells the skull case from
        // the department-wide one. Passing all three values to one arg call keeps a percent sign
        // in a value from being taken as a placeholder.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.code), c.in.CurrentRevenueID, c.in.procedureCode).toStdString());
        const QStringList lines = reportLines(c.code, c.in);
        // An EXPECT, so one wrong report does not hide the results of the cases after it; the full
        // printout is added on failure because the wanted list shows just a part.
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }

    // The requests without results, launched as their row launches them (the wastage procedure
    // the row runs first is the daily report's).
    const QStringList open = launchLines(reports::findDateRangeRow("REQNORES")->launch(in));
    EXPECT_TRUE(inOrder(open, {"REQUESTS WITH NO RESULTS", "As of February 01, 2024",
                              "02/15/2024 XR-240002 | RAMOS, JOSEFINA CRUZ | SKULL APL | PASCUAL, LOURDES | 14",
                              "Requests without results: 6"}))
        << open.join("\n").toStdString();
}

// Ultrasound's month: the rebates, the weekly radiologists by patient type, the radiologist's
// patient list, the referral fees of site PYV and the technologists on call.
TEST_F(DbReportTable, TheUltrasoundMonthsCensusReportsPrintItsLines)
{
    DateRangeInputs us = february();
    us.CurrentRevenueID = "US";
    us.CurrentSectionName = "ULTRASOUND";
    us.employeeName = "ADMIN, USER";
    // Copies the ultrasound inputs at the time of the call and sets the patient type on the copy.
    // The capture is by reference, so a change made to us before the table is built would show up
    // in these cases too.
    const auto weekly = [&us](const char *type) {
        DateRangeInputs in = us;
        in.PatientType = type;
        return in;
    };
    // Limits the patient list to one reader, 6 patients in place of the 20 listed when no code is
    // selected.
    DateRangeInputs domingo = us;
    domingo.SelectedCode = "D0003";
    // Again the site picks the report: for PYV, CENSUSPERITEM prints referral fees, here a tenth
    // of the price, as in 1,200.00 giving 120.00 and the grand total of 8,200.00 giving 820.00.
    DateRangeInputs pyv = us;
    pyv.SiteCode = "PYV";
    // Used for the rebates, where the last amount is price less rebate: 1,200.00 - 120.00 =
    // 1,080.00, and in total 2,500.00 - 380.00 = 2,120.00.
    DateRangeInputs riv = us;
    riv.SiteCode = "RIV";

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        QStringList wanted;
    };
    // In the weekly report, readings worth 0.00 still count as examinations: for type I, 4 + 2 of
    // the 8 make up the full 900.00, leaving 2 at nothing. In DOMINGO's patient list the three
    // payment groups add up to his total: 2 + 1 + 3 = 6 patients, billed 2,500.00 + 1,080.00 +
    // 4,400.00 = 7,980.00, paid 2,500.00 + 500.00 + 0.00 = 3,000.00, which leaves 4,980.00.
    const Case cases[] = {
        {"REBATE", riv,
         {"REBATE REPORT", "02/03/2024 C000302U | MERCADO, ALMA REYES | PELVIC ULTRASOUND | 1,200.00 | 120.00 | 1,080.00",
          "Rebates given: 2 | 2,500.00 | 380.00 | 2,120.00"}},
        {"WEEKLYRADS", weekly("OC"),
         {"RADIOLOGISTS REPORT", "OUT-PATIENTS PAID IN CASH", "CASTILLO, TERESA",
          "02/06/2024 US-240203 | GONZALES, RICARDO PEREZ | THYROID ULTRASOUND | 250.00",
          "Total CASTILLO, TERESA (1 examinations) | 250.00", "Grand total (1 examinations) | 250.00"}},
        {"WEEKLYRADS", weekly("NC"),
         {"RADIOLOGISTS REPORT", "CORPORATE PATIENTS PAID IN CASH", "DOMINGO, ARNEL",
          "02/08/2024 US-240205 | DIAZ, MARISOL SANTIAGO | THYROID ULTRASOUND | 250.00",
          "Grand total (1 examinations) | 250.00"}},
        {"WEEKLYRADS", weekly("I"),
         {"RADIOLOGISTS REPORT", "ADMITTED PATIENTS", "DELA PAZ, ROBERTO",
          "02/14/2024 US-240220 | RAMOS, JOSEFINA CRUZ | PELVIC ULTRASOUND | 150.00",
          "Total DELA PAZ, ROBERTO (4 examinations) | 400.00", "Total DOMINGO, ARNEL (2 examinations) | 500.00",
          "Grand total (8 examinations) | 900.00"}},
        {"WEEKLYRADS", weekly("O"),
         {"RADIOLOGISTS REPORT", "OUT-PATIENTS CHARGED", "02/03/2024 US-240202 | MERCADO, ALMA REYES | PELVIC ULTRASOUND | 200.00",
          "Total DOMINGO, ARNEL (3 examinations) | 500.00", "Grand total (7 examinations) | 1,080.00"}},
        {"WEEKLYRADS", weekly("N"),
         {"RADIOLOGISTS REPORT", "CORPORATE PATIENTS CHARGED",
          "02/08/2024 US-240204 | DIAZ, MARISOL SANTIAGO | WHOLE ABDOMEN ULTRASOUND | 350.00",
          "Total DELA PAZ, ROBERTO (2 examinations) | 0.00", "Grand total (3 examinations) | 350.00"}},
        // The company paid part of MERCADO's line net of her rebate, all of RAMOS's.
        {"RADIOLOGISTPATIENTLIST", domingo,
         {"RADIOLOGIST PATIENT LIST", "DOMINGO, ARNEL", "FULLY PAID",
          "02/09/2024 RAMOS, JOSEFINA CRUZ | PELVIC ULTRASOUND | 1,200.00 | 1,200.00 | 0.00",
          "Total fully paid (2 patients) | 2,500.00 | 2,500.00 | 0.00", "PARTLY PAID",
          "02/03/2024 MERCADO, ALMA REYES | PELVIC ULTRASOUND | 1,080.00 | 500.00 | 580.00", "NOT PAID",
          "02/10/2024 CRUZ, ANGELO PASCUAL | WHOLE ABDOMEN ULTRASOUND | 2,200.00 | 0.00 | 2,200.00",
          "Total not paid (3 patients) | 4,400.00 | 0.00 | 4,400.00",
          "Total DOMINGO, ARNEL (6 patients) | 7,980.00 | 3,000.00 | 4,980.00",
          "Grand total (6 patients) | 7,980.00 | 3,000.00 | 4,980.00"}},
        // No radiologist picked: every reader.
        {"RADIOLOGISTPATIENTLIST", us,
         {"RADIOLOGIST PATIENT LIST", "Total CASTILLO, TERESA (2 patients) | 3,240.00 | 1,040.00 | 2,200.00",
          "DELA PAZ, ROBERTO", "Total not paid (10 patients) | 24,000.00 | 0.00 | 24,000.00",
          "Grand total (20 patients) | 35,220.00 | 4,040.00 | 31,180.00"}},
        {"CENSUSPERITEM", pyv,
         {"REFERRAL FEE REPORT", "PASCUAL, LOURDES",
          "02/03/2024 US-240202 MERCADO, ALMA REYES | PELVIC ULTRASOUND | 1,200.00 | 120.00 PAID",
          "Total PASCUAL, LOURDES (3 referrals) | 4,700.00 | 470.00", "Total SALAZAR, VICENTE (2 referrals) | 3,500.00 | 350.00",
          "Grand total (5 referrals) | 8,200.00 | 820.00"}},
        // MERCADO's and DIAZ's evening examinations and GONZALES's early morning one.
        {"RAD-TECH ON CALL REPORT", us,
         {"RAD-TECH ON-CALL REPORT", "Aquino, Ramil", "Total Aquino, Ramil: 1 examinations", "O'Brien, Grace",
          "02/03/2024 06:40 PM | US-240202 | ULTRASOUND | MERCADO, ALMA REYES | PELVIC ULTRASOUND",
          "02/08/2024 08:05 PM | US-240205 | ULTRASOUND | DIAZ, MARISOL SANTIAGO | THYROID ULTRASOUND",
          "Total O'Brien, Grace: 2 examinations", "Examinations on call: 3"}},
        {"CENSUSPERSECTION", us,
         {"CENSUS REPORT WITH DEMOGRAPHICS",
          "02/10/2024 CRUZ, ANGELO PASCUAL | 1 | M | Valenzuela | OUT-PATIENT | WHOLE ABDOMEN ULTRASOUND",
          "Number of examinations: 23", "Male: 10 Female: 13 Not given: 0",
          "Age 0-17: 1 18-39: 4 40-59: 10 60 and over: 8 Not given: 0"}},
    };
    for (const Case &c : cases) {
        // The revenue ID is US throughout, so patient type and selected code are traced instead;
        // they separate the five weekly cases and the two patient lists.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.code), c.in.PatientType, c.in.SelectedCode).toStdString());
        const QStringList lines = reportLines(c.code, c.in);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

// The radiologist's patient list, exported as the user's setting allows: the workbook beside the
// program holds the report's rows; a folder that cannot be written fails without the message.
TEST_F(DbReportTable, ThePatientListsWorkbookHoldsItsRows)
{
    // Two folders, one for settings and one standing in for the program's own; both are deleted
    // when the test ends.
    QTemporaryDir store, program;
    // Comes before SaveSetting so that the value is written to the temporary store and not to
    // settings outside the test.
    settings::setDirectory(store.path());
    settings::SaveSetting("RURUVORIRUZERAD", "REPORTING", "EXPORTENABLE", "True");
    // The export puts the time into the file name, so the clock is fixed: 15 February 2024,
    // 16:04:05 becomes 2024.02.15.16.04.05.
    core::setWorkstationClock([] { return QDateTime(QDate(2024, 2, 15), QTime(16, 4, 5)); });
    const DateRangeInputs in = february();
    // Matched to the report's parameters by position: radiologist, first day, last day, revenue
    // ID, then the hospital's name and address.
    const QVariantList values{"D0003", "02/01/2024", "02/29/2024", "US", in.HospitalName, in.HospitalAddress};
    // A reference, so it shows what OpenReport stores there afterwards.
    core::HandOver &h = core::state().handover;

    ModFunc::OpenReport(reports::reportPath("RadiologistPatientList.rpt"), "RADIOLOGY", values);
    // Stops the test here if nothing opened, as the export takes no argument and depends on this
    // state.
    ASSERT_TRUE(h.ReportOpened && h.CurrentReport);
    // Changed after the template path has been resolved, so the empty folder serves the export
    // without affecting the lookup above.
    ModFunc::setAppPath(program.path());
    // The prefix is not the template's name; it has to match the exported file letter for letter.
    const QString workbook = program.filePath("RadiologisPatientList_2024.02.15.16.04.05.xlsx");
    // Messages are queued before the call that raises them, in the order they appear: first the
    // question, then the confirmation with the full path.
    frame().messages.expect("Do you want to export the file?", ui::Answer::Yes);
    frame().messages.expect("Report was successfully exported to " + workbook);
    EXPECT_NO_THROW(reports::exportRadiologistPatientList());
    frame().messages.verify();
    const QStringList texts = workbookTexts(workbook);
    // contains compares whole strings, so each text must fill a cell by itself.
    for (const char *text : {"RADIOLOGIST PATIENT LIST", "DOMINGO, ARNEL", "FULLY PAID", "PARTLY PAID", "NOT PAID",
                             "DIAZ, MARISOL SANTIAGO"})
        EXPECT_TRUE(texts.contains(text)) << text << " not in " << texts.join(" | ").toStdString();

    // This subfolder is never created, so the workbook has nowhere to go. The report opened above
    // is exported again without being reopened.
    ModFunc::setAppPath(program.filePath("gone/away"));
    // Just the question is expected this time; a success message after the failed write would be
    // one too many.
    frame().messages.expect("Do you want to export the file?", ui::Answer::Yes);
    EXPECT_ANY_THROW(reports::exportRadiologistPatientList());
    frame().messages.verify();
    // The report, program path and settings folder outlive the test, so they are put back before
    // the temporary folders vanish.
    h.CurrentReport.reset();
    ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    settings::setDirectory({});
}

} // namespace
