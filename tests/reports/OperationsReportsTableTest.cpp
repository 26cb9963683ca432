#include "support/windows/ReportTable.h"

#include <gtest/gtest.h>


namespace {

using reports::DateRangeInputs;

// The operations reports on the demo's February in X-ray: their heading, a known row, a group's
// total and the grand total, as pdftotext reads them.
TEST_F(DbReportTable, TheOperationsReportsPrintTheDemoMonth)
{
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.employeeCode = "1001";
    in.SelectedCode = "D0001";
    DateRangeInputs admission = in;
    admission.ReportSubCode = "1";
    DateRangeInputs account = in;
    account.ReportSubCode = "3";
    DateRangeInputs mammography = in;
    mammography.CurrentRevenueID = "MM";

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        QStringList wanted;
    };
    const Case cases[] = {
        {"RESULTSCLASSIFICATION", in,
         {"RESULTS BY READER", "Reader | Pending | Drafted | Verified | Released | Total",
          "VILLANUEVA, RAMON | 0 | 2 | 3 | 1 | 6", "Total | 6 | 4 | 6 | 3 | 19"}},
        {"STATISCALREPORTS", admission,
         {"EXAMINATIONS BY ADMISSION TYPE", "EMERGENCY", "CHEST PA/LATERAL | 1 | 1,234.50",
          "Total EMERGENCY | 2 | 1,234.50", "Total IN-PATIENT | 7 | 1,150.00", "Total OUT-PATIENT | 10 | 1,935.00",
          "Grand total | 19 | 4,319.50"}},
        {"STATISCALREPORTS", account,
         {"EXAMINATIONS BY ACCOUNT TYPE", "CORPORATE", "Total CORPORATE | 11 | 2,050.00", "HMO",
          "Total HMO | 5 | 585.00", "PERSONAL", "Total PERSONAL | 3 | 1,684.50", "Grand total | 19 | 4,319.50"}},
        // The employee's home department holds every section.
        {"STATISTICALMODALITY", in,
         {"STATISTICAL SUMMARY REPORT", "MAMMOGRAPHY", "BILATERAL MAMMOGRAPHY | 2 | 4,750.00",
          "Total X-RAY | 19 | 4,319.50", "Grand total | 30 | 9,069.50"}},
        {"PENDINGRESULTS", in,
         {"PENDING READINGS", "VILLANUEVA, RAMON", "02/03/2024 MERCADO, ALMA REYES | CHEST PA/LATERAL | DRAFT | 12",
          "Pending readings: 2"}},
        {"PENDINGRESULTS", mammography, {"PENDING READINGS", "Pending readings: 0"}},
        {"PATIENTCENSUS", in,
         {"PATIENT CENSUS", "IN-PATIENT", "02/02/2024 RAMOS, JOSEFINA CRUZ | 61/F | SKULL APL | PASCUAL, LOURDES",
          "IN-PATIENT: 7 examinations", "OUT-PATIENT", "OUT-PATIENT: 12 examinations", "Number of examinations: 19"}},
        {"AUDIT", in,
         {"AUDIT REPORT", "02/05/2024", "C000214X | FLORES, ERNESTO BAUTISTA | IN-PATIENT | PORTABLE CHEST AP | -800.00",
          "Total 02/05/2024 (3 lines) | 900.00", "Grand total (9 lines) | 4,814.50"}},
        {"PROCEDURE", in,
         {"PROCEDURE REPORT", "X-RAY", "CHEST", "CHEST PA/LATERAL | 2 | 1,819.50", "Total CHEST | 5 | 3,214.50",
          "Grand total | 7 | 4,814.50"}},
        {"ADJUSTMENT", in,
         {"ADJUSTMENT REPORT", "02/05/2024 FLORES, ERNESTO | PORTABLE CHEST AP | 800.00 WRONG EXAM REQUESTED | 1002",
          "Cancelled lines: 2 | 800.00"}},
        {"STATREPORTPERCLASS", in,
         {"STATISTICAL REPORT PER ROOM CLASS", "OUT-PATIENTS", "Total OUT-PATIENTS | 12 | 3,169.50",
          "Grand total | 19 | 4,319.50"}},
        {"STATDOC", in,
         {"STATISTICAL REPORT BY REFERRING DOCTOR", "SALAZAR, VICENTE", "CHEST PA/LATERAL | 1 | 1,234.50",
          "Total SALAZAR, VICENTE | 3 | 1,684.50", "Grand total | 19 | 4,319.50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList lines = reportLines(c.code, c.in);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

} // namespace
