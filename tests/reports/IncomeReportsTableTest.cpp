#include "support/windows/ReportTable.h"

#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;

// The statistical, income and fee reports on the demo's February in X-ray: their heading, a known
// row, a group's total and the grand total, as pdftotext reads them.
TEST_F(DbReportTable, TheIncomeReportsPrintTheDemoMonth)
{
    DateRangeInputs in = february("QOVA");
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.CurrentDepartmentForm = "XRAY";
    in.employeeName = "SANTOS, JOSE";

    DateRangeInputs technologists = in;
    technologists.ReportSubCode = "2";
    DateRangeInputs pyv = in;
    pyv.SiteCode = "PYV";
    // AQUINO's sponsored lines are last month's: in-patient, cash and HMO, one taken back.
    const DateRangeInputs lastMonth = january(in);

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        QStringList wanted;
    };
    const Case cases[] = {
        {"STATGROUPEDEXAMS", in,
         {"STATISTICAL REPORT GROUPED BY EXAM", "CHEST PA", "OUT-PATIENT | 6 | 2,250.00", "Total CHEST PA | 8 | 3,150.00",
          "Grand total | 19 | 11,219.50", "Prepared by: SANTOS, JOSE"}},
        {"STATVELMORA", lastMonth,
         {"STATISTICAL REPORT (VELMORA)", "CHEST", "CHEST PA | 1 | 0 | 1 | 2 | 900.00",
          "Total CHEST | 1 | 1 | 1 | 3 | 1,485.00", "SKULL APL | 0 | 0 | 0 | 0 | 0.00",
          "Grand total | 1 | 1 | 1 | 3 | 1,485.00", "Prepared by: SANTOS, JOSE"}},
        {"PROFESSIONAL", in,
         {"PROFESSIONAL SERVICES", "VILLANUEVA, RAMON", "X-RAY | 2 | 140.00 | 180.00 | 320.00",
          "Total VILLANUEVA, RAMON | 3 | 140.00 | 680.00 | 820.00", "Grand total | 18 | 1,680.00 | 3,110.00 | 4,790.00"}},
        {"GROSSINCOME", in,
         {"GROSS INCOME REPORT", "X-RAY | 18 | 12,514.50 | 800.00 | 11,714.50", "Total | 46 | 107,864.50 | 800.00 | 107,064.50",
          "Prepared by: SANTOS, JOSE"}},
        {"DAILYSUMMARY_OPD", in,
         {"DAILY SUMMARY OF CHARGES (OPD)", "02/03/2024",
          "MERCADO, ALMA REYES | OUT-PATIENT | CHEST PA/LATERAL | FAMILY HEALTH HMO | 585.00",
          "Total 02/03/2024 (2 lines) | 1,035.00", "Total for the period (10 lines) | 6,519.50"}},
        {"STATQOVA", in,
         {"STATISTICAL REPORT", "CHEST", "CHEST PA | 2 | 6 | 8 | 3,150.00", "Total CHEST | 3 | 10 | 13 | 6,419.50",
          "Grand total | 7 | 12 | 19 | 11,219.50"}},
        {"STATDOCQOVA", in,
         {"STATISTICAL REPORT BY REFERRING DOCTOR", "SALAZAR, VICENTE", "CHEST PA/LATERAL | 1 | 1,234.50",
          "Total SALAZAR, VICENTE | 3 | 2,134.50", "Grand total | 19 | 11,219.50"}},
        // The highest amount first.
        {"DOCTORCONTRIBUTION", in,
         {"DOCTOR'S CONTRIBUTION REPORT", "PASCUAL, LOURDES | 4 | 16 | 9,085.00", "SALAZAR, VICENTE | 3 | 3 | 2,134.50",
          "Total (2 doctors) | 19 | 11,219.50"}},
        {"OTHERSTATISCALREPORTS", technologists,
         {"TECHNOLOGIST STATISTICAL REPORT", "Examination | Examinations done", "Aquino, Ramil", "SKULL APL | 1",
          "Total Aquino, Ramil | 2", "Total Santos, Jose | 2", "Grand total | 6"}},
        // No group named: every group. DELA CRUZ verified the month's nine X-ray results: three
        // two hours after the request, three after four hours, today's three after ten minutes.
        {"EFFICIENCY", in,
         {"EFFICIENCY REPORT", "RECEPTIONIST", "Santos, Jose | 5 | 0:00 | 0:00", "TECHNOLOGIST",
          "Aquino, Ramil | 2 | 0:35 | 0:35", "Total TECHNOLOGIST | 6", "CONSULTANT/RADIOLOGIST",
          "Dela Cruz, Maria | 9 | 2:03 | 4:00", "Grand total | 24"}},
        // FLORES's portable film was charged and taken back; the company accounts still owe.
        {"EFFICIENCY", pyv,
         {"Saint Demo General Hospital", "ACCOUNTS RECEIVABLE REPORT", "METRO LOGISTICS INC.",
          "02/05/2024 | DIAZ, MARISOL SANTIAGO | LUMBOSACRAL SPINE APL | 900.00 | 24",
          "Total METRO LOGISTICS INC. (10 lines) | 6,500.00", "Grand total (16 lines) | 8,680.00"}},
        {"RESULTRELEASING", in,
         {"RESULT RELEASING STAFF", "Dela Cruz, Maria", "02/02/2024 11:07 AM | XR-240101 | RAMOS, JOSEFINA CRUZ | SKULL APL",
          "Results released by Dela Cruz, Maria: 2", "Results released by Reyes, Amelia: 1", "Results released: 3"}},
        {"REFERRAL SUMMARY", in,
         {"REFERRAL SUMMARY REPORT", "PASCUAL, LOURDES", "X-RAY | 4 | 16", "Total PASCUAL, LOURDES | 30",
          "Grand total | 57"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.code), c.in.SiteCode).toStdString());
        const QStringList lines = reportLines(c.code, c.in);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

} // namespace
