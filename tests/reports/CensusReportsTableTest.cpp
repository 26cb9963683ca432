#include "support/windows/ReportTable.h"

#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;

// The census and section summary reports on the demo's February in X-ray (mammography for the
// "_MAMMO" forms): their heading, a known row, a group's total and the grand total.
TEST_F(DbReportTable, TheCensusAndSectionSummaryReportsPrintTheDemoMonth)
{
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.employeeName = "ADMIN, USER";
    DateRangeInputs skull = in;
    skull.procedureCode = "XR003";
    DateRangeInputs mammography = in;
    mammography.CurrentRevenueID = "MM";
    DateRangeInputs tyx = in;
    tyx.SiteCode = "TYX";
    DateRangeInputs riv = february("RIV");
    riv.CurrentRevenueID = "XR";
    riv.CurrentDepartmentForm = "X-RAY";
    riv.employeeName = "ADMIN, USER";
    riv.scope = DateRangeInputs::Scope::Inpatient;
    riv.siteExamCode = "XR003";

    struct Case
    {
        const char *code;
        DateRangeInputs in;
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
          "Total SKULL APL (3 examinations) | 700.00", "Grand total (3 examinations) | 700.00"}},
        {"CENSUSPERITEM", in,
         {"CENSUS REPORT PER ITEM", "Total CHEST PA/LATERAL (4 examinations) | 1,819.50",
          "Grand total (19 examinations) | 4,319.50"}},
        {"INCOME_NEW", in,
         {"INCOME REPORT", "CHEST PA | 3 | 1,395.00 | 0.00 | 1,395.00", "Grand total | 7 | 4,814.50 | 0.00 | 4,814.50"}},
        {"INCOME_MAMMO", mammography,
         {"INCOME REPORT", "02/04/2024 MERCADO, ALMA REYES | BILATERAL MAMMOGRAPHY VILLANUEVA, RAMON | 2,250.00",
          "Total BILATERAL MAMMOGRAPHY (2 examinations) | Gross 4,750.00 | 4,750.00",
          "Grand total (2 examinations) | Gross 4,750.00 | 4,750.00"}},
        {"MONTHLY", in, {"STATISTICAL REPORT", "CHEST PA | 2 | 1 | 3", "Grand total | 3 | 4 | 7"}},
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
         {"SPOILAGE REPORT", "14x17", "02/03/2024 | XR-240102 | GONZALES, RICARDO PEREZ | CHEST PA | 1 PATIENT MOVED | O'Brien, Grace",
          "Total 14x17 | 1", "Films spoiled | 3"}},
        {"XRAY-FILM", in,
         {"DAILY FILM CONSUMPTION", "02/05/2024", "10x12 | 2", "Total 02/05/2024 | 3", "Films used | 14",
          "Prepared by: ADMIN, USER"}},
        {"TOPDOCHMO", in,
         {"DOCTORS' CONTRIBUTION BY ACCOUNT TYPE", "PASCUAL, LOURDES | 4 | 585.00 | 2,050.00 | 0.00 | 2,635.00",
          "SALAZAR, VICENTE | 3 | 0.00 | 0.00 | 1,684.50 | 1,684.50",
          "Grand total (2 doctors) | 585.00 | 2,050.00 | 1,684.50 | 4,319.50"}},
        {"STATGROUPED", in,
         {"STATISTICAL REPORT BY EXAM SECTION", "CHEST", "CHEST PA | 2 | 1 | 3", "Total CHEST | 2 | 3 | 5",
          "Grand total | 3 | 4 | 7", "Prepared by: ADMIN, USER"}},
        // Every section's lines, whatever the department.
        {"DAILY CENSUS REPORT", in,
         {"DAILY CENSUS REPORT", "02/04/2024", "MAMMOGRAPHY | 1 | 0 | 1 | 1", "Total 02/04/2024 | 1 | 2 | 3",
          "Grand total | 16 | 24 | 40"}},
        // No examination of the demo's month lies beyond its section's regular hours.
        {"RAD-TECH ON CALL REPORT", in, {"RAD-TECH ON-CALL REPORT", "Examinations on call: 0"}},
        {"CENSUSPERITEM", tyx,
         {"MONTHLY TRANSMITTAL OF CHARGES", "02/05/2024", "C000214X | FLORES, ERNESTO BAUTISTA | PORTABLE CHEST AP | -800.00",
          "Total 02/05/2024 (3 charges) | 900.00", "Grand total (9 charges) | 4,814.50"}},
        // The site's logbook: in-patients' skull series only.
        {"RADLOGBOOK", riv,
         {"X-RAY LOGBOOK REPORT", "Total 02/10/2024: 1 lines", "Number of lines: 3", "Prepared by: ADMIN, USER"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code + (" " + c.in.CurrentRevenueID.toStdString() + " " + c.in.procedureCode.toStdString()));
        const QStringList lines = reportLines(c.code, c.in);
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

} // namespace
