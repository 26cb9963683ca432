#include "platform/types/Money.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

namespace {

QVariant pesos(double amount)
{
    return QVariant::fromValue(Money::fromDouble(amount));
}

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 2, day), QTime(hour, minute));
}

// DELA CRUZ (H1) admitted as 2400001 on his own account in W201 (1,500.00), discharged on the
// 14th, living in Malolos; SANTOS (H2) out-patient OPD1 of ACME with a street only; REYES (H3)
// admitted as 2400003 for a company the hospital no longer lists. 2400001 has in X-ray a
// chest film, a skull series cancelled the next morning, a reader's fee and a payment; a CT
// charge, another user's ledger rows and SANTOS's payment play no part in his X-ray ledger.
class DbLedgerProcedures : public DbTest
{
protected:
    DbLedgerProcedures()
    {
        demo::insertRow(db(), "build_file.tbCoRoom", {{"RoomID", "W201"}, {"RoomRate", pesos(1500)}});
        demo::insertRow(db(), "build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "JOSE"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "REYES",
                                .more = {{"HouseStreet", "12 Mabini St."}, {"Barangay", "San Isidro"},
                                         {"Town", "Malolos"}, {"Province", "Bulacan"}}});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .roomId = "W201", .accountNum = "H1",
                                  .admDate = at(10, 14, 30), .more = {{"DcrDate", at(14, 9, 5)}}});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "SANTOS", .firstName = "ANA",
                                .more = {{"HouseStreet", "4 Rizal St."}}});
        rows::addOutPatient(db(), {.idNum = "OPD1", .hospNum = "H2", .accountNum = "C1"});
        rows::addPatient(db(), {.hospNum = "H3", .lastName = "REYES", .firstName = "LEA"});
        rows::addAdmission(db(), {.idNum = "2400003", .hospNum = "H3", .accountNum = "C9"});

        charge("2400001", "XR", "XR001", "S1", 450, at(10, 16));
        charge("2400001", "XR", "XR003", "S2", 700, at(11, 9));
        charge("2400001", "XR", "XR003", "S2", -700, at(12, 8));
        charge("2400001", "CT", "CT001", "S3", 4500, at(11, 10));
        demo::insertRow(db(), "radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"}});
        demo::insertRow(db(), "billing.tbProfessionalFees",
                        {{"DoctorID", "D1"}, {"RevenueID", "XR"}, {"RequestNum", "XR-1"}, {"IDNum", "2400001"},
                         {"ItemID", "XR001"}, {"Amount", pesos(150)}, {"DateCharge", at(10, 18)}});
        demo::insertRow(db(), "billing.tbBillDailyBill",
                        {{"IDNum", "2400001"}, {"RevenueID", "XR"}, {"RefNum", "OR-1"}, {"Amount", pesos(450)},
                         {"TransDate", at(10, 17)}});
        demo::insertRow(db(), "billing.tbBillOPDailyOut",
                        {{"IDNum", "OPD1"}, {"RevenueID", "XR"}, {"RefNum", "OR-2"}, {"Amount", pesos(300)},
                         {"TransDate", at(10, 11)}});
        demo::insertRow(db(), "radiology.tbRptLedger", {{"UserID", "E2"}, {"Description", "ANOTHER USER"}});
    }

    void charge(const char *idNum, const char *revenue, const char *item, const char *slip, double amount, QDateTime when)
    {
        demo::insertRow(db(), "billing.tbPatientCharges",
                        {{"IDNum", idNum}, {"RevenueID", revenue}, {"ItemID", item}, {"Quantity", 1},
                         {"Amount", pesos(amount)}, {"RefNum", slip}, {"DateCharge", when}});
    }
    QStringList ledger(const QString &user)
    {
        const db::Recordset rs = db().query("SELECT TransDate, RefNum, Description, Charges, Payments, Balance "
                                            "FROM radiology.tbRptLedger WHERE UserID = :user ORDER BY LineOrder",
                                            {{":user", user}});
        QStringList lines;
        for (int r = 0; r < rs.count(); ++r) {
            const auto money = [&](const char *column) {
                return rs.isNull(r, column) ? QString() : rs.money(r, column).toString();
            };
            lines << QStringList{rs.dateTime(r, "TransDate").toString("dd HH:mm"), rs.text(r, "RefNum"),
                                 rs.text(r, "Description"), money("Charges"), money("Payments"), money("Balance")}
                         .join('|');
        }
        return lines;
    }
};

// The account header: the two address lines, the company or the hospital number, the room's
// rate, the days and times apart; no row when the numbers do not belong together.
TEST_F(DbLedgerProcedures, TheAccountHeaderOfAStayOrVisit)
{
    const QStringList columns{"AccountNum", "PatientName", "Address1", "Address2", "company", "HospNum",
                              "AdmDate",    "DcrDate",     "RoomID",   "RoomRate", "AdmTime", "DcrTime"};
    struct Case
    {
        const char *hospNum, *idNum;
        QStringList values;     // "NULL" for a null
    };
    const Case cases[] = {
        {"H1", "2400001",
         {"H1", "DELA CRUZ, JUAN REYES", "12 Mabini St., San Isidro", "Malolos, Bulacan", "H1", "H1", "2024-02-10",
          "2024-02-14", "W201", "1500.00", "02:30 PM", "09:05 AM"}},
        {"H2", "OPD1",
         {"C1", "SANTOS, ANA", "4 Rizal St.", "NULL", "ACME CORP", "H2", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}},
        {"H3", "2400003",
         {"C9", "REYES, LEA", "", "NULL", "C9", "H3", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        const db::Recordset rs = db().call("radiology.sp_Hemo_PatientInfoForSOA", {c.hospNum, c.idNum});
        ASSERT_EQ(rs.count(), 1);
        QStringList values;
        for (const QString &column : columns)
            values << (rs.isNull(0, column) ? QStringLiteral("NULL")
                       : column.endsWith("Date")  ? rs.dateTime(0, column).toString("yyyy-MM-dd")
                                                  : rs.text(0, column));
        EXPECT_EQ(values, c.values);
    }
    EXPECT_TRUE(db().call("radiology.sp_Hemo_PatientInfoForSOA", {"H2", "2400001"}).empty());
    EXPECT_TRUE(db().call("radiology.sp_Hemo_PatientInfoForSOA", {"H1'", "2400001' OR '1'='1"}).empty());
}

// The department's lines of the stay by date with the balance after each; a run replaces the
// user's earlier rows only.
TEST_F(DbLedgerProcedures, TheLedgerListsTheDepartmentsLinesWithARunningBalance)
{
    demo::insertRow(db(), "radiology.tbRptLedger", {{"UserID", "E1"}, {"Description", "EARLIER RUN"}});
    db().call("radiology.spRadio_Ledger", {"I", "2400001", "XR", "E1"});
    EXPECT_EQ(ledger("E1"), QStringList({"10 16:00|S1|CHEST PA|450.00||450.00", "10 17:00|OR-1|PAYMENT||450.00|0.00",
                                         "10 18:00|XR-1|PROFESSIONAL FEE - CRUZ, JOSE|150.00||150.00",
                                         "11 09:00|S2|XR003|700.00||850.00",
                                         "12 08:00|S2|CANCELLED - XR003|-700.00||150.00"}));
    EXPECT_EQ(ledger("E2"), QStringList({"||ANOTHER USER|||"}));

    // An out-patient's payments come from the out-patients' bills.
    db().call("radiology.spRadio_Ledger", {"O", "OPD1", "XR", "E1"});
    EXPECT_EQ(ledger("E1"), QStringList({"10 11:00|OR-2|PAYMENT||300.00|-300.00"}));
}

// A failure after the first line was written leaves the user's earlier rows as they were.
TEST_F(DbLedgerProcedures, AFailingLedgerLeavesTheUsersEarlierRows)
{
    db().call("radiology.spRadio_Ledger", {"I", "2400001", "XR", "E1"});
    const QStringList before = ledger("E1");
    refuseWrites(database(), "radiology", "tbRptLedger", "INSERT", "NEW.refnum = 'OR-1'");
    EXPECT_THROW(db().call("radiology.spRadio_Ledger", {"I", "2400001", "XR", "E1"}), std::exception);
    EXPECT_EQ(ledger("E1"), before);
}

} // namespace
