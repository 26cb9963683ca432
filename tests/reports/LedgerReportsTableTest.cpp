#include "support/windows/ReportTable.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

// VILLANUEVA's X-ray stay of December 2023 (admission 2400501, a personal account): the chest
// film paid at the cashier, the line at no cost, the skull series cancelled the next morning
// and the reader's fee.
TEST_F(DbReportTable, ThePatientLedgerReportsPrintTheDemoStay)
{
    const QVariantList header = {"2400501", "100501", "12 Example Avenue, Demo City", "VILLANUEVA, ROBERTO DIZON",
                                 "12 MABINI ST., SAN ISIDRO MALOLOS, BULACAN", "100501", "100501", "2/13/2024", "",
                                 "S302", "1500.00", "10:00 AM", "", "ADMIN, USER", "", "", "XR"};
    reports::ReportLaunch statement;
    statement.templateName = "StatementOfAccountPatientsLedgerByDepartment.rpt";
    statement.database = "BILLING";
    statement.values = header;
    statement.subreports = {{"HospitalBill", {"2400501"}}, {"MedicalFee", {"2400501"}}};
    const QStringList printed = launchLines(statement);
    EXPECT_TRUE(inOrder(printed, {"STATEMENT OF ACCOUNT", "Patient: | VILLANUEVA, ROBERTO DIZON | Admission: | 2400501",
                                  "HOSPITAL BILL", "12/18/2023 | C0000701X | CHEST PA | 1 | 450.00",
                                  "12/18/2023 | OR-0071001 | PAYMENT O.R. OR-0071001 | 450.00",
                                  "12/20/2023 | C0000702X | SKULL APL | 1 | -700.00",
                                  "Total hospital bill | 450.00 | 450.00", "DOCTORS' FEES",
                                  "12/18/2023 | VILLANUEVA, RAMON | CHEST PA | 150.00", "Total doctors' fees | 150.00",
                                  "BALANCE | 150.00"}))
        << printed.join('\n').toStdString();

    demoDatabase().call("radiology.spRadio_Ledger", {"I", "2400501", "XR", "1001"});
    reports::NamedLaunch ledger;
    ledger.templateName = "RadioLedger.rpt";
    ledger.upperCaseNames = true;
    ledger.values = {{"HOSPITAL", "DEMO GENERAL HOSPITAL"}, {"TITLE", "PATIENT'S X-RAY LEDGER"}, {"USERID", "1001"},
                     {"PATIENT", "VILLANUEVA, ROBERTO DIZON"}, {"COMPANY", "PERSONAL"}, {"ADMISSION", "2400501"}};
    const QStringList lines = namedLines(ledger);
    EXPECT_TRUE(inOrder(lines, {"PATIENT'S X-RAY LEDGER", "Patient: | VILLANUEVA, ROBERTO DIZON | Admission: | 2400501",
                                "Company: | PERSONAL | Room:",
                                "12/18/2023 05:00 PM OR-0071001 | PAYMENT | 450.00 | 150.00",
                                "12/19/2023 12:30 AM C0000702X | SKULL APL | 700.00 | 850.00",
                                "12/20/2023 08:15 AM C0000702X | CANCELLED - SKULL APL | -700.00 | 150.00",
                                "Totals (6 entries) | 600.00 | 450.00", "Balance | 150.00"}))
        << lines.join('\n').toStdString();
}

} // namespace

namespace {

reports::ReportLaunch typed(const char *templateName, const QVariantList &values)
{
    reports::ReportLaunch launch;
    launch.kind = reports::LaunchKind::Typed;
    launch.templateName = templateName;
    launch.values = values;
    return launch;
}

// The doctors' fees of the demo's February, of one doctor and of every one; radiation
// oncology's procedures of the month for in-patients and out-patients, and its statistics.
TEST_F(DbReportTable, TheFeeAndProcedureReportsPrintTheDemoMonth)
{
    struct Case
    {
        const char *name;
        reports::ReportLaunch launch;
        QStringList wanted;
    };
    const Case cases[] = {
        {"fees of one doctor", typed("ProcedureReportPF.rpt", {"02/01/2024", "02/29/2024", "D0002"}),
         {"DOCTOR'S PROFESSIONAL FEE", "CASTILLO, TERESA",
          "02/03/2024 C000304R | MERCADO, ALMA REYES | CT SIMULATION | PROFESSIONAL FEE | 1,200.00",
          "Total CASTILLO, TERESA (4 fees) | 4,790.00", "Grand total (4 fees) | 4,790.00"}},
        {"fees of every doctor", typed("ProcedureReportPF.rpt", {"02/01/2024", "02/29/2024", ""}),
         {"DOCTOR'S PROFESSIONAL FEE", "Total CASTILLO, TERESA (4 fees) | 4,790.00", "Total DOMINGO, ARNEL (2 fees) | 550.00",
          "02/02/2024 C000301R | RAMOS, JOSEFINA CRUZ | 3D CONFORMAL TREATMENT | READER'S FEE | 1,500.00",
          "Total VILLANUEVA, RAMON (4 fees) | 2,320.00", "Grand total (10 fees) | 7,660.00"}},
        {"in-patient procedures", typed("RadOncoReport.rpt", {"02/01/2024", "02/29/2024", "All Procedures", true}),
         {"PROCEDURE REPORT", "IN-PATIENTS: All Procedures",
          "02/05/2024 | RAMOS, JOSEFINA | EXTERNAL BEAM DAILY TREATMENT | PASCUAL, LOURDES | 6,000.00",
          "Procedures: 3 | 27,000.00"}},
        {"out-patient simulations", typed("RadOncoReport.rpt", {"02/01/2024", "02/29/2024", "CT Simulation", false}),
         {"PROCEDURE REPORT", "OUT-PATIENTS: CT Simulation",
          "02/03/2024 | MERCADO, ALMA | CT SIMULATION | PASCUAL, LOURDES | 8,000.00", "Procedures: 1 | 8,000.00"}},
        {"statistics", typed("RadOncoReportStatistical.rpt", {"DEMO HOSPITAL", "DEMO ADDRESS", "", "02/01/2024",
                                                              "02/29/2024", "All Procedures"}),
         {"STATISTICAL REPORT", "EXTERNAL BEAM DAILY TREATMENT", "2024-02 | 2 | 0 | 2",
          "Total EXTERNAL BEAM DAILY TREATMENT | 2 | 0 | 2", "Grand total | 3 | 2 | 5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = launchLines(c.launch);
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join('\n').toStdString();
    }
}

} // namespace
