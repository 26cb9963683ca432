/*
 * Checks the fee and procedure reports, and the fee look-up behind them, against known figures in
 * the demo database. The report test builds launches with positional, turns each into printed
 * lines and looks for selected ones in order. The look-up test calls the stored procedure directly
 * and reads its rows.
 */
#include "support/windows/ReportTable.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <gtest/gtest.h>

namespace {

using reports::LaunchKind;
using reports::ReportLaunch;

// Builds a launch from a template and its values, leaving the other members at their defaults. The
// values must stand in the order of the template's parameters, since nothing here names them.
ReportLaunch positional(const char *file, QVariantList values)
{
    ReportLaunch launch;
    launch.kind = LaunchKind::Positional;
    launch.templateName = QLatin1String(file);
    launch.values = std::move(values);
    return launch;
}

// The doctor fee and radiation oncology reports on the demo's February: their heading, a known
// row, a group's total and the grand total.
TEST_F(DbReportTable, TheDoctorFeeAndProcedureReportsPrintTheDemoMonth)
{
    const QString from = "02/01/2024", to = "02/29/2024";
    struct Case
    {
        const char *name;
        ReportLaunch launch;
        // Excerpts in printed order, not the whole report: the in-patient case names rows of
        // 9,000.00 and 2,500.00, while its total of 28,500.00 covers four procedures.
        QStringList wanted;
    };
    // Totals tie the groups together: for every doctor, 3,000.00 and 3,800.00 make 6,800.00, and 2
    // and 3 fees make 5. The last value of the RadOncoReport.rpt cases picks the heading, true for
    // in-patients and false for out-patients. The statistics take the hospital's lines before the
    // dates, and their columns add across, 4 and 4 giving 8.
    const Case cases[] = {
        {"one doctor", positional("ProcedureReportPF.rpt", {from, to, "D0001"}),
         {"DOCTOR'S PROFESSIONAL FEE", "VILLANUEVA, RAMON (D0001)",
          "02/02/2024 C000301R | RAMOS, JOSEFINA CRUZ | CT SIMULATION (R1) | Reader's Fee | 1,500.00",
          "Total of VILLANUEVA, RAMON: 3 fee(s) | 3,800.00", "Grand total: 3 fee(s) | 3,800.00"}},
        {"every doctor", positional("ProcedureReportPF.rpt", {from, to, ""}),
         {"DOCTOR'S PROFESSIONAL FEE", "PASCUAL, LOURDES (D0004)",
          "02/02/2024 C000301R | RAMOS, JOSEFINA CRUZ | CT SIMULATION (R1) | Professional Fee | 2,000.00",
          "Total of PASCUAL, LOURDES: 2 fee(s) | 3,000.00", "Total of VILLANUEVA, RAMON: 3 fee(s) | 3,800.00",
          "Grand total: 5 fee(s) | 6,800.00"}},
        {"in-patients", positional("RadOncoReport.rpt", {from, to, "All Procedures", true}),
         {"PROCEDURE REPORT (IN-PATIENTS)", "All Procedures",
          "02/02/2024 RAMOS, JOSEFINA CRUZ | CT SIMULATION | SALAZAR, VICENTE | 9,000.00",
          "02/06/2024 FLORES, ERNESTO BAUTISTA | 2D THERMOPLASTIC MASK | SALAZAR, VICENTE | 2,500.00",
          "Total: 4 procedure(s) | 28,500.00"}},
        {"out-patients of a type", positional("RadOncoReport.rpt", {from, to, "Daily Treatment", false}),
         {"PROCEDURE REPORT (OUT-PATIENTS)", "Daily Treatment",
          "02/08/2024 GONZALES, RICARDO PEREZ | LINAC TREATMENT PER SESSION | SALAZAR, VICENTE | 5,000.00",
          "Total: 1 procedure(s) | 5,000.00"}},
        {"statistics", positional("RadOncoReportStatistical.rpt", {"Saint Test Hospital", "1 Test Road", "", from, to, "All Procedures"}),
         {"Saint Test Hospital", "1 Test Road", "STATISTICAL REPORT", "CT SIMULATION (CT Simulation)",
          "February 2024 | 1 | 1 | 2", "Total of CT SIMULATION | 1 | 1 | 2", "Grand total | 4 | 4 | 8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = launchLines(c.launch);
        // The full printout is attached only on failure, under the case's name.
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

// The fee look-up reads the same fees: one slip's, in the order they were charged, with the
// request of the slip's examination.
TEST_F(DbReportTable, TheDoctorFeeLookUpListsTheSlipsFees)
{
    const db::Recordset rs = demoDatabase().call(QStringLiteral("radiology.spRadio_Procedure_PF"), {QStringLiteral("OR000701")});
    // Stops the test here if the count is wrong, because rows 0 and 1 are read below.
    ASSERT_EQ(rs.count(), 2);
    // The comparison covers the columns' order as well as their names, so adding or moving one in
    // the procedure fails here.
    EXPECT_EQ(rs.columns(), QStringList({"ChargeSlip", "PatientName", "RequestNum", "TransDate", "ExamCode", "Examination",
                                         "Department", "AdmissionNum", "DoctorName", "FeeKind", "Amount", "DoctorID"}));
    EXPECT_EQ(rs.text(0, "RequestNum"), "R1-240005");
    EXPECT_EQ(rs.text(0, "DoctorID"), "D0001");
    EXPECT_EQ(rs.text(1, "FeeKind"), "Professional Fee");
    // Compared as money, so the result does not depend on how the amount is formatted.
    EXPECT_EQ(rs.money(1, "Amount"), Money::fromDouble(1000));
    // An unknown slip gives an empty result, not an error.
    EXPECT_EQ(demoDatabase().call(QStringLiteral("radiology.spRadio_Procedure_PF"), {QStringLiteral("NOSUCHSLIP")}).count(), 0);
}

} // namespace
