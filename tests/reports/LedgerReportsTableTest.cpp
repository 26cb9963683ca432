/*
 * Prints two ledger reports for one stay in the demo data and looks for known rows and totals in
 * their order. The statement of account is launched with values by position and two sub-reports,
 * the department's ledger with named values after a stored procedure has run. Both must arrive at
 * the same balance, 150.00.
 */
#include "support/windows/ReportTable.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

// VILLANUEVA's X-ray stay of December 2023 (admission 2400501, a personal account): the chest
// film paid at the cashier, the line at no cost, the skull series cancelled the next morning
// and the reader's fee.
TEST_F(DbReportTable, ThePatientLedgerReportsPrintTheDemoStay)
{
    // These values go by position, so the empty strings have to stay: without one of them, each
    // later value would move up a place.
    const QVariantList header = {"2400501", "100501", "12 Example Avenue, Demo City", "VILLANUEVA, ROBERTO DIZON",
                                 "12 MABINI ST., SAN ISIDRO MALOLOS, BULACAN", "100501", "100501", "2/13/2024", "",
                                 "S302", "1500.00", "10:00 AM", "", "ADMIN, USER", "", "", "XR"};
    reports::ReportLaunch statement;
    statement.templateName = "StatementOfAccountPatientsLedgerByDepartment.rpt";
    statement.database = "BILLING";
    statement.values = header;
    statement.subreports = {{"HospitalBill", {"2400501"}}, {"MedicalFee", {"2400501"}}};
    const QStringList printed = launchLines(statement);
    // The skull series adds 700.00 and its cancellation takes it off again, so the bill stays at
    // 450.00, which the payment covers. The reader's fee of 150.00 is what remains as the balance.
    EXPECT_TRUE(inOrder(printed, {"STATEMENT OF ACCOUNT", "Patient: | VILLANUEVA, ROBERTO DIZON | Admission: | 2400501",
                                  "HOSPITAL BILL", "12/18/2023 | C0000701X | CHEST PA | 1 | 450.00",
                                  "12/18/2023 | OR-0071001 | PAYMENT O.R. OR-0071001 | 450.00",
                                  "12/20/2023 | C0000702X | SKULL APL | 1 | -700.00",
                                  "Total hospital bill | 450.00 | 450.00", "DOCTORS' FEES",
                                  "12/18/2023 | VILLANUEVA, RAMON | CHEST PA | 150.00", "Total doctors' fees | 150.00",
                                  "BALANCE | 150.00"}))
        << printed.join('\n').toStdString();

    // The procedure runs before the launch, for the same admission and with the same 1001 that the
    // ledger then receives as ADMISSION and USERID.
    demoDatabase().call("radiology.spRadio_Ledger", {"I", "2400501", "XR", "1001"});
    reports::NamedLaunch ledger;
    ledger.templateName = "RadioLedger.rpt";
    ledger.upperCaseNames = true;
    ledger.values = {{"HOSPITAL", "DEMO GENERAL HOSPITAL"}, {"TITLE", "PATIENT'S X-RAY LEDGER"}, {"USERID", "1001"},
                     {"PATIENT", "VILLANUEVA, ROBERTO DIZON"}, {"COMPANY", "PERSONAL"}, {"ADMISSION", "2400501"}};
    const QStringList lines = namedLines(ledger);
    // The last column is a running balance: 150.00 after the payment, 150 + 700 = 850.00 with the
    // skull series, and 150.00 again once it is cancelled. The totals agree: 450 + 150 + 700 - 700
    // = 600.00 charged, less 450.00 paid.
    EXPECT_TRUE(inOrder(lines, {"PATIENT'S X-RAY LEDGER", "Patient: | VILLANUEVA, ROBERTO DIZON | Admission: | 2400501",
                                "Company: | PERSONAL | Room:",
                                "12/18/2023 05:00 PM OR-0071001 | PAYMENT | 450.00 | 150.00",
                                "12/19/2023 12:30 AM C0000702X | SKULL APL | 700.00 | 850.00",
                                "12/20/2023 08:15 AM C0000702X | CANCELLED - SKULL APL | -700.00 | 150.00",
                                "Totals (6 entries) | 600.00 | 450.00", "Balance | 150.00"}))
        << lines.join('\n').toStdString();
}

} // namespace
