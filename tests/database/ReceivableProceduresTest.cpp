#include "support/Rows.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Two companies (an HMO of class "P" and a firm) and four patients: CRUZ ROBERTO (admitted on
// the HMO), CRUZ TERESA (registered on the firm), CRUZADO LINDA (registered on her own account),
// O'NEIL (admitted on the firm) and CRUZ MARIO, whose registration is charged to no account.
class DbReceivableProcedures : public DbTest
{
protected:
    DbReceivableProcedures()
    {
        db().setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        demo::insertRow(db(), "build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "DEMO HMO"}, {"CompanyClassID", "P"}});
        demo::insertRow(db(), "build_file.tbCoCompany", {{"CompanyID", "C3"}, {"Company", "ACME CORP."}, {"CompanyClassID", "C"}});
        const struct { const char *hospNum, *last, *first; QDate born; } people[] = {
            {"H1", "CRUZ", "ROBERTO", QDate(1975, 4, 2)},   {"H2", "CRUZ", "TERESA", QDate(1988, 12, 20)},
            {"H3", "CRUZADO", "LINDA", QDate()},            {"H4", "O'NEIL", "ANNE", QDate(1990, 1, 1)},
            {"H5", "CRUZ", "MARIO", QDate(1970, 1, 1)},
        };
        for (const auto &p : people)
            rows::addPatient(db(), {.hospNum = p.hospNum, .lastName = p.last, .firstName = p.first, .middleName = "M",
                                    .birthDate = p.born.isValid() ? QVariant(p.born) : QVariant(),
                                    .more = {{"Sex", "M"}, {"CivilStatus", "2"}, {"HouseStreet", "1 Luna St."},
                                             {"Barangay", "San Isidro"}, {"Town", "Antipolo"}, {"Province", "Rizal"}}});
        const QDateTime admitted(QDate(2026, 12, 10), QTime(8, 0));
        rows::addAdmission(db(), {.idNum = "2470001", .hospNum = "H1", .roomId = "P401", .accountNum = "C1",
                                  .admDate = admitted});
        rows::addAdmission(db(), {.idNum = "2470002", .hospNum = "H4", .roomId = "S302", .accountNum = "C3",
                                  .admDate = admitted});
        rows::addOutPatient(db(), {.idNum = "24701OP", .hospNum = "H2", .accountNum = "C3",
                                   .more = {{"AdmDate", admitted}}});
        rows::addOutPatient(db(), {.idNum = "24702OP", .hospNum = "H3", .accountNum = "H3",
                                   .more = {{"AdmDate", admitted}}});
        rows::addOutPatient(db(), {.idNum = "24703OP", .hospNum = "H5", .more = {{"AdmDate", admitted}}});
    }

    QStringList billed(const QString &text)
    {
        const db::Recordset rs = db().call("radiology.spGlobal_BilledPatients", {text});
        QStringList found;
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, 1);
        return found;
    }
};

TEST_F(DbReceivableProcedures, BilledPatientsAreFoundBySurnameStartOrNumber)
{
    struct Case { const char *text; QStringList stays; };
    const Case cases[] = {
        // By last name, then first name: the unbilled CRUZ MARIO is not listed.
        {"CRUZ", {"2470001", "24701OP", "24702OP"}},
        {"cruz", {"2470001", "24701OP", "24702OP"}},
        {"CRUZA", {"24702OP"}},
        {"2470002", {"2470002"}},               // an admission number
        {"H2", {"24701OP"}},                    // a hospital number
        {"O'NEIL", {"2470002"}},                // an apostrophe is a letter like any other
        {"CRUZ%", {}},                          // a wildcard is a letter too
        {"24701", {}},                          // numbers match whole, never by their start
        {"24703OP", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(billed(QString::fromUtf8(c.text)), c.stays);
    }
}

TEST_F(DbReceivableProcedures, BilledPatientRowHasTheListsColumnsInOrder)
{
    const db::Recordset rs = db().call("radiology.spGlobal_BilledPatients", {QStringLiteral("CRUZ")});
    ASSERT_EQ(rs.count(), 3);
    ASSERT_EQ(rs.columns().size(), 19);
    const QStringList expected[] = {
        {"H1", "2470001", "CRUZ", "ROBERTO", "M", "P401", "12/10/2026", "", "I", "2", "M", "04/02/1975", "51",
         "1 Luna St.", "San Isidro", "Antipolo", "Rizal", "C1 DEMO HMO", "P"},
        // Age at the registration: 37 on the 10th, 38 only on the 20th.
        {"H2", "24701OP", "CRUZ", "TERESA", "M", "", "12/10/2026", "", "O", "2", "M", "12/20/1988", "37",
         "1 Luna St.", "San Isidro", "Antipolo", "Rizal", "C3 ACME CORP.", "C"},
        // An own account has no company; an unknown birth date gives age 0.
        {"H3", "24702OP", "CRUZADO", "LINDA", "M", "", "12/10/2026", "", "O", "2", "M", "", "0",
         "1 Luna St.", "San Isidro", "Antipolo", "Rizal", "H3 ", ""},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        for (int col = 0; col < 19; ++col)
            EXPECT_EQ(rs.text(row, col), expected[row][col]) << "column " << col + 1;
    }
}

TEST_F(DbReceivableProcedures, AgeIsWholeYearsOnTheServersDate)
{
    struct Case { QVariant born; const char *age; };
    const Case cases[] = {
        {QStringLiteral("12/14/2000"), "26"},   // the birthday itself
        {QStringLiteral("12/15/2000"), "25"},
        {QDate(1975, 4, 2), "51"},
        {QStringLiteral(""), nullptr},           // no date: no row
        {QStringLiteral("abc"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.born.toString().toStdString());
        const db::Recordset rs = db().call("laboratory.Lab_GetAge", {c.born});
        if (!c.age) {
            EXPECT_TRUE(rs.empty());
            continue;
        }
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.text(0, "Age"), c.age);
    }
}

TEST_F(DbReceivableProcedures, WardLinesOfOneDepartment)
{
    for (const auto &[item, revenue] : {std::pair{"XR001", "XR"}, {"CT001", "CT"}})
        demo::insertRow(db(), "station.tbNurseCommunicationFile",
                        {{"RequestNum", "NR1"}, {"IDNum", "2470001"}, {"ItemID", item}, {"RevenueID", revenue},
                         {"RecordStatus", ""}, {"Amount", 450.0}, {"Stat", "N"}, {"Quantity", 1}});
    const db::Recordset department = db().call("radiology.spRadio_NurseRequestByIdNum", {"2", "2470001", "CT"});
    ASSERT_EQ(department.count(), 1);
    EXPECT_EQ(department.text(0, "ItemID"), "CT001");
    // The all-sections procedure with the admission number alone lists every department's lines.
    EXPECT_EQ(db().call("radiology.spRadio_NurseRequestByIdNum_AllSecs", {"2470001"}).count(), 2);
}

} // namespace

// The receivable update keeps one row per stay, the time of its last request.
TEST_F(DbReceivableProcedures, ReceivableUpdateKeepsOneRowPerStay)
{
    db().call("billing.sp_Kevo_UpdateReceivableOtherInfo", {" 24702OP ", "0"});
    db().setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(11, 30)));
    db().call("billing.sp_Kevo_UpdateReceivableOtherInfo", {"24702OP", "0"});
    db().call("billing.sp_Kevo_UpdateReceivableOtherInfo", {"2470001", "0"});
    const db::Recordset rs = db().query("SELECT IDNum, UpdatedAt FROM billing.tbReceivableUpdate ORDER BY IDNum");
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.text(1, "IDNum"), "24702OP");
    EXPECT_EQ(rs.dateTime(1, "UpdatedAt"), QDateTime(QDate(2026, 12, 14), QTime(11, 30)));
}

// The charge-account window's shapes: an out-patient charge of 21 values and an in-patient one of
// 23 whose section comes last; a line paid in cash under an O.R. number.
TEST_F(DbReceivableProcedures, ChargeAccountChargesAndCashPayments)
{
    rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
    rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
    demo::insertRow(db(), "radiology.tbRequestNumCounter", {{"RequestNum", 900}});
    const QString films[7];
    QVariantList out{"2", "24702OP", "XR001", "2", "900.00", "H3", "D1", "E1", "C41X", "OPD"};
    QVariantList in{"2", "2470001", "XR001", "CHEST PA", "1", "450.00", "H1", "D1", "P401", "E1", "C41X"};
    for (const QString &film : films) {
        out << film;
        in << film;
    }
    out << "" << "GARCIA, ANTONIO" << "0" << "XR";
    in << "" << "GARCIA, ANTONIO" << "" << "0" << "XR";
    db().call("radiology.spRadio_SaveOutCharge", db::Arguments(std::vector<QVariant>(out.begin(), out.end())));
    db().call("radiology.spRadio_SaveInCharge", db::Arguments(std::vector<QVariant>(in.begin(), in.end())));
    demo::insertRow(db(), "billing.tbCashAssessment", {{"AssessNum", "A1"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                                                        {"ORNumber", "OR123"}, {"RecordStatus", "1"}});
    db().call("radiology.spRadio_CashUpdate", {"OR123 ", "XR001", "XR"});

    const db::Recordset lines =
        db().query("SELECT IDNum, ItemID, Description, RefNum, LastName FROM radiology.tbXRRequest ORDER BY RequestNum");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "IDNum"), "24702OP");
    EXPECT_EQ(lines.text(0, "Description"), "CHEST PA") << "named after the exam's listing";
    EXPECT_EQ(lines.text(0, "LastName"), "CRUZADO");
    EXPECT_EQ(lines.text(1, "IDNum"), "2470001");
    const db::Recordset charges =
        db().query("SELECT IDNum, RevenueID, Quantity, Amount FROM billing.tbPatientCharges ORDER BY ChargeID");
    ASSERT_EQ(charges.count(), 2);
    EXPECT_EQ(charges.text(0, "RevenueID"), "XR");
    EXPECT_EQ(charges.number(0, "Quantity"), 2);
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(90000));
    EXPECT_EQ(charges.text(1, "RevenueID"), "XR");
    // The line paid under the O.R. number is taken up.
    EXPECT_EQ(db().query("SELECT RecordStatus FROM billing.tbCashAssessment").text(0, "RecordStatus"), "X");
}
