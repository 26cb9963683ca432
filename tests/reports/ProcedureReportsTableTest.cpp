/*
 * Prints the procedure, inventory and cardiology reports from the demo data and looks for known
 * rows and totals in order. One set of February inputs is the base, and the variants change the
 * month, section, site or start date that a report needs. The table pairs each code with a variant
 * and its wanted texts, and a single loop runs them all. Many totals can be added up from other
 * rows, which helps when the demo data changes.
 */
#include "support/windows/ReportTable.h"

#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;

// The procedure, inventory and cardiology reports on the demo: February's X-ray lines, and last
// month's lines of AQUINO in the catheterisation laboratory, PET-CT and the heart station, with
// SALAZAR's referral fees on the heart station's.
TEST_F(DbReportTable, TheProcedureReportsPrintTheDemoMonths)
{
    DateRangeInputs in = february();
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    // The catheterisation, PET-CT and heart station lines lie in January, so these variants move
    // the base to that month and then name their own section.
    DateRangeInputs cath = january(in);
    cath.CurrentRevenueID = "C1";
    DateRangeInputs pet = january(in);
    pet.CurrentRevenueID = "P4";
    DateRangeInputs heart = january(in);
    heart.CurrentRevenueID = "HS";
    // Only the site differs from the base, which is enough to turn PORTABLE_EXAMS from the list of
    // portable requests into the referral fee report.
    DateRangeInputs pyv = in;
    pyv.SiteCode = "PYV";
    // Only the start moves, so the range runs from January to the end of February and the yearly
    // report has two months to add: 7 + 18 = 25 examinations and 3,535.00 + 11,714.50 = 15,249.50.
    DateRangeInputs year = in;
    year.beginText = "01/01/2024";
    // The start is held both as text and as a date, and rows may read either, so the two have to
    // name the same day.
    year.begin = QDate(2024, 1, 1);

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        // A selection of the printed texts in their order; rows between them may be left out.
        QStringList wanted;
    };
    // Some figures worked out: referral fees are a tenth of the price, so 900.00 gives 90.00 and
    // 2,050.00 gives 205.00. The inventory summary's 7 pieces for 194.00 are split between two
    // codes, and their headings run against their names: INVENTORYDETAILED prints the consignment
    // part, 1 for 110.00, and INVENTORYDETAILEDCONSIGN the non-consignment part, 6 for 84.00. In
    // the turn-around report, 08:07 to 10:07 is 120 minutes, shown also as 2:00. The heart
    // station's 350.00 and 2,500.00 make the 2,850.00 of its income and referral reports.
    const Case cases[] = {
        // FLORES's portable film was cancelled.
        {"PORTABLE_EXAMS", in,
         {"PORTABLE REQUESTS", "02/02/2024 | XR-240101 | RAMOS, JOSEFINA CRUZ | 201 | SKULL APL | 700.00",
          "Portable requests: 1 | 700.00"}},
        // Site PYV lists the referral fees there; SALAZAR's fee on FLORES's cancelled film is left out.
        {"PORTABLE_EXAMS", pyv,
         {"Saint Demo General Hospital", "MONTHLY REFERRAL FEE REPORT", "PASCUAL, LOURDES", "February 2024",
          "02/05/2024 | XR-240104 | DIAZ, MARISOL SANTIAGO | LUMBOSACRAL SPINE APL | 900.00 | 90.00",
          "Total February 2024 | 1,600.00 | 160.00", "Total PASCUAL, LOURDES (2 lines) | 1,600.00 | 160.00",
          "SALAZAR, VICENTE", "Grand total (3 lines) | 2,050.00 | 205.00"}},
        {"OUTPATIENTLIST", in,
         {"INPATIENT AND OUTPATIENT CENSUS REPORT", "IN-PATIENT",
          "02/02/2024 | RAMOS, JOSEFINA CRUZ | SKULL APL | PASCUAL, LOURDES | 700.00",
          "Total IN-PATIENT: 7 examinations | 4,700.00", "Total OUT-PATIENT: 12 examinations | 6,519.50",
          "Grand total: 19 examinations | 11,219.50"}},
        {"ALLPROCEDUREREPORT", in,
         {"ALL PROCEDURE REPORT", "SKULL", "SKULL APL | 3 | 0 | 3 | 2,100.00", "Total SPINE | 1 | 2 | 3 | 2,700.00",
          "Grand total | 7 | 12 | 19 | 11,219.50"}},
        {"INVENTORYSUMMARY", in,
         {"INVENTORY SUMMARY REPORT", "40001 | SURGICAL GAUZE 4X4 | 6 | 84.00", "Total (2 items) | 7 | 194.00"}},
        {"INVENTORYDETAILED", in,
         {"CONSIGNMENT INVENTORY REPORT", "02/05/2024 | DIAZ, MARISOL | C000213X | 1 | 110.00",
          "Total X-RAY FILM 14X17 (SUPPLY ROOM) | 1 | 110.00", "Grand total | 1 | 110.00"}},
        {"INVENTORYDETAILEDCONSIGN", in,
         {"NON-CONSIGNMENT INVENTORY REPORT", "40001 | SURGICAL GAUZE 4X4 | 6 | 84.00", "Total (1 items) | 6 | 84.00"}},
        // The demo radiologist verified every X-ray result of the month, whoever read it.
        {"PERCONSULTANT", in,
         {"STATISTICS PER CONSULTANT", "Dela Cruz, Maria", "SKULL APL | 2", "Total Dela Cruz, Maria | 9",
          "Grand total | 9"}},
        {"PETCTSCANREPORT", pet,
         {"Saint Demo General Hospital", "PET-CT PROCEDURE REPORT",
          "01/16/2024 | P4-239101 | AQUINO, BEATRIZ LOPEZ | PET-CT WHOLE BODY (FDG) | SALAZAR, VICENTE | CASTILLO, "
          "TERESA | 45,000.00",
          "PET-CT procedures: 1 | 45,000.00"}},
        {"PROCEDUREREPORTDETAILED", in,
         {"PROCEDURE REPORT", "SPINE",
          "02/05/2024 | XR-240104 | DIAZ, MARISOL SANTIAGO | LUMBOSACRAL SPINE APL | PASCUAL, LOURDES | VILLANUEVA, "
          "RAMON | 900.00",
          "Total SPINE (3 lines) | 2,700.00", "Grand total (19 lines) | 11,219.50"}},
        {"TURNAROUNDTIME", in,
         {"TURN AROUND TIME REPORT", "SKULL APL",
          "XR-240101 | RAMOS, JOSEFINA | 02/02/2024 08:07 | 08:22 | 08:42 | 02/02/2024 09:07 | 02/02/2024 10:07 | 120 | "
          "2:00",
          "Average SKULL APL (2 lines) | 180", "Average of the period (9 lines) | 123"}},
        {"CATHCONSIGN", cath,
         {"CATH LAB CONSIGNMENT REPORT", "GUIDE WIRE 0.035", "01/11/2024 | AQUINO, BEATRIZ | C000911L | 1 | 4,500.00",
          "Total INTRODUCER SHEATH 6F | 1 | 3,800.00", "Grand total | 2 | 8,300.00"}},
        {"CATHNONCONS", cath,
         {"CATH LAB NON-CONSIGNMENT REPORT", "01/11/2024 | AQUINO, BEATRIZ | C000911L | 2 | 2,400.00",
          "Total CONTRAST MEDIA 100ML | 2 | 2,400.00", "Grand total | 2 | 2,400.00"}},
        {"INCOMESUMMARYYEARLY", year,
         {"INCOME REPORT SUMMARY", "January 2024", "SKULL APL | 1 | 700.00", "Total January 2024 | 7 | 3,535.00",
          "Total February 2024 | 18 | 11,714.50", "Total for the period | 25 | 15,249.50"}},
        {"REQUESTINGPHYSICIAN", in,
         {"CENSUS REPORT BY REQUESTING PHYSICIAN", "SALAZAR, VICENTE | 3 | 3 | 2,134.50",
          "Total (2 physicians) | 19 | 11,219.50"}},
        {"CARDIOLOGBOOK", heart,
         {"Saint Demo General Hospital", "CARDIOLOGY LOGBOOK REPORT", "01/20/2024",
          "10:00 AM | HS-239102 | AQUINO, BEATRIZ LOPEZ | OUT-PATIENT | 2D ECHOCARDIOGRAPHY | SALAZAR, VICENTE",
          "Total 01/20/2024: 1 lines", "Number of lines: 2"}},
        {"CARDIOINCOME", heart,
         {"CARDIO REPORT", "ECG 12 LEADS | 1 | 350.00", "Total | 2 | 2,850.00"}},
        // The admission's account was closed; the HMO still owes the echocardiography.
        {"ACCOUNTSRECIVABLEREPORTCARDIO", heart,
         {"ACCOUNTS RECEIVABLE REPORT", "FAMILY HEALTH HMO",
          "01/20/2024 | AQUINO, BEATRIZ LOPEZ | 2D ECHOCARDIOGRAPHY | 2,500.00 | 11",
          "Total FAMILY HEALTH HMO (1 lines) | 2,500.00", "Grand total (1 lines) | 2,500.00"}},
        {"MONTHLYCARDIOREFFFEE", heart,
         {"Saint Demo General Hospital", "MONTHLY REFERRAL FEE REPORT", "SALAZAR, VICENTE", "January 2024",
          "01/12/2024 | HS-239101 | AQUINO, BEATRIZ LOPEZ | ECG 12 LEADS | 350.00 | 35.00",
          "Total SALAZAR, VICENTE (2 lines) | 2,850.00 | 285.00", "Grand total (2 lines) | 2,850.00 | 285.00"}},
        {"CARDIOREFFFEEE", heart,
         {"Saint Demo General Hospital", "REFERRAL FEE REPORT", "SALAZAR, VICENTE",
          "01/20/2024 HS-239102 AQUINO, BEATRIZ LOPEZ | 2D ECHOCARDIOGRAPHY | 2,500.00 | 250.00 UNPAID",
          "Total SALAZAR, VICENTE (2 referrals) | 2,850.00 | 285.00", "Grand total (2 referrals) | 2,850.00 | 285.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Each case prints its report anew from its own inputs, so the order of the table does not
        // matter to the wanted texts.
        const QStringList lines = reportLines(c.code, c.in);
        // A mismatch is recorded with the full printed text and the loop goes on, so one run shows
        // every report that differs.
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

} // namespace
