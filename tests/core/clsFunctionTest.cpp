#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/RecordingDrugInfo.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(clsFunction, ValidEmailFollowsTheDepartmentsRules)
{
    struct Case { const char *address; bool valid; };
    const Case cases[] = {
        {"", false},
        {"juan.example.com", false},            // no "@"
        {"@example.com", false},                // "@" first
        {"juan@ex@ample.com", false},           // two "@"
        {"juan@example", false},                // no "." in the domain
        {"juan@.example.com", false},           // the domain begins with "."
        {"juan@example.", false},               // nothing after the domain's first "."
        {"juan dela@example.com", false},       // a blank
        {"juan\"x\"@example.com", false},       // a double quote
        {"juan..cruz@example.com", false},      // ".."
        {"juan;cruz@example.com", false},       // one of the refused characters
        {"o'neil@example.com", false},
        {"a@b.c", true},
        {"juan_cruz-1@my-hospital.example.ph", true},
        {".juan.@example.com", true},            // dots at the ends of the name pass
        {"juan@example.com.", true},              // something between the first "." and the end
        {"juan~`@example.com", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(clsFunction::ValidEmail(QString::fromUtf8(c.address)), c.valid);
    }
}

// The session on a fresh database, with two departments: X-ray with a table of its own and a
// section that shares tbRequestMaster.
class DbSharedFunctions : public DbSessionTest
{
protected:
    DbSharedFunctions()
    {
        core::state().session.UserEmployeeCode = "E100";
        insert("radiology.tbRadiologyRevenues", {{"RevenueID", "XR"}, {"RequestTableName", "tbXRRequest"}});
        insert("radiology.tbRadiologyRevenues", {{"RevenueID", "C1"}, {"RequestTableName", "tbRequestMaster"}});
    }


    QString mark(const QString &request)
    {
        return db().query("SELECT isResultOngoing FROM radiology.tbXRRequest WHERE RequestNum = :r", {{":r", request}})
            .text(0, "isResultOngoing");
    }
};

TEST_F(DbSharedFunctions, OngoingMarkIsTheUsersOwnOrNothing)
{
    rows::addRequestLine(db(), {.idNum = "A1"});
    clsFunction f;

    QString mine = "E100";
    f.UpdateRequestAsOngoingResult("R1", "H1", "XR", mine);
    EXPECT_EQ(mark("R1"), "E100");
    EXPECT_EQ(f.isRequestOngoing("R1", "H1", "XR", "E100"), "E100");
    EXPECT_EQ(f.isRequestOngoing("R1", "H1", "XR", "E200"), "N");   // another user's mark reads "N"

    QString someoneElse = "E200";                                     // never written: it clears
    f.UpdateRequestAsOngoingResult("R1", "H1", "XR", someoneElse);
    EXPECT_EQ(someoneElse, "");
    EXPECT_EQ(mark("R1"), "");
    EXPECT_EQ(f.isRequestOngoing("R1", "H1", "XR", "E100"), "N");
    EXPECT_EQ(f.isRequestOngoing("R1", "H1", "XR", ""), "");          // an empty code matches no mark

    // Giving the line back frees only the user's own mark: another user who opened it since
    // keeps it.
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = 'E200' WHERE RequestNum = 'R1'");
    QString none;
    f.UpdateRequestAsOngoingResult("R1", "H1", "XR", none);
    EXPECT_EQ(mark("R1"), "E200");
    // Nor does the user take it by opening the line: the mark stays its holder's until he gives it
    // back, whether his window is open elsewhere or ended without closing.
    mine = "E100";
    f.UpdateRequestAsOngoingResult("R1", "H1", "XR", mine);
    EXPECT_EQ(mark("R1"), "E200");
}

TEST_F(DbSharedFunctions, OngoingMarkOfAnUnknownDepartmentChangesNothing)
{
    rows::addRequestLine(db(), {.idNum = "A1", .more = {{"isResultOngoing", "E100"}}});
    clsFunction f;
    QString mine = "E100";
    f.UpdateRequestAsOngoingResult("R1", "H1", "ZZ", mine);
    EXPECT_EQ(mark("R1"), "E100");
    EXPECT_EQ(f.isRequestOngoing("R1", "H1", "ZZ", "E100"), "N");
}

TEST_F(DbSharedFunctions, ARequestTableNamedByDataMustBeOneOfOurs)
{
    insert("radiology.tbRadiologyRevenues",
           {{"RevenueID", "BAD"}, {"RequestTableName", "tbXRRequest SET isResultOngoing = 'X'; --"}});
    clsFunction f;
    QString mine = "E100";
    EXPECT_THROW(f.UpdateRequestAsOngoingResult("R1", "H1", "BAD", mine), db::Error);
    EXPECT_THROW(f.isRequestOngoing("R1", "H1", "BAD", "E100"), db::Error);
}

// Patients with admissions and visits; only those with a line in the department count.
class DbGetPatient : public DbSharedFunctions
{
protected:
    DbGetPatient()
    {
        rows::addPatient(db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "SANTOS",
                                .birthDate = QDate(1980, 2, 4)});
        rows::addAdmission(db(), {.idNum = "1001", .roomId = "R201", .accountNum = "CO5", .admDate = TestDatabase::FixedNow});
        rows::addRequestLine(db(), {.idNum = "1001", .transDate = TestDatabase::FixedNow.addDays(-2), .doctor = "D1"});
        rows::addRequestLine(db(),
                             {.requestNum = "R2", .idNum = "1001", .transDate = TestDatabase::FixedNow.addDays(-1), .doctor = "D2"});
    }
};

TEST_F(DbGetPatient, AFoundNumberFillsThePatientWithoutTheList)
{
    clsFunction f;
    QString search = "1001";
    bool asked = false;
    ASSERT_TRUE(f.GetPatient("XR", "I", search, [&](const core::PreviousPatientSearch &) {
        asked = true;
        return QString();
    }));
    EXPECT_EQ(f.HospNum, "H1");
    EXPECT_EQ(f.IdNum, "1001");
    EXPECT_EQ(f.RoomID, "R201");
    EXPECT_EQ(f.AccountNum, "CO5");
    EXPECT_EQ(f.FullName, "DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(f.LastName, "DELA CRUZ");
    EXPECT_EQ(f.FirstName, "JUAN");
    EXPECT_EQ(f.MiddleName, "SANTOS");
    EXPECT_EQ(f.RequestDoctor, "D2");   // the department's latest request
    EXPECT_EQ(f.Age, "43");             // the birthday is tomorrow
    EXPECT_FALSE(asked);
}

TEST_F(DbGetPatient, NotFoundAsksThePickAndLooksUpThePickedNumber)
{
    clsFunction f;
    QString search = "DELA";
    std::vector<core::PreviousPatientSearch> asked;
    ASSERT_TRUE(f.GetPatient("XR", "I", search, [&](const core::PreviousPatientSearch &s) {
        asked.push_back(s);
        return QStringLiteral("1001");
    }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].patientType, "I");
    EXPECT_EQ(asked[0].option, 1);
    EXPECT_EQ(asked[0].searchText, "DELA");
    EXPECT_EQ(search, "1001");
    EXPECT_EQ(f.HospNum, "H1");
}

TEST_F(DbGetPatient, PickingNobodyKeepsTheProperties)
{
    clsFunction f;
    f.HospNum = "EARLIER";
    QString search = "1001";
    // A visit number is not an admission; the user picks nobody.
    EXPECT_FALSE(f.GetPatient("XR", "O", search, [](const core::PreviousPatientSearch &) { return QString(); }));
    EXPECT_EQ(search, "1001");
    EXPECT_EQ(f.HospNum, "EARLIER");
}

TEST_F(DbGetPatient, TheSearchListsOnlyTheDepartmentsPatients)
{
    rows::addPatient(db(), {.hospNum = "H2", .lastName = "DELA PAZ", .firstName = "MARIA", .middleName = "",
                            .birthDate = QDate()});
    for (const char *visit : {"V9A", "V8A"})
        rows::addOutPatient(db(), {.idNum = visit, .hospNum = "H2", .accountNum = "H2"});
    insert("radiology.tbRequestMaster", {{"RequestNum", "R3"}, {"HospNum", "H2"}, {"IDNum", "V9A"}, {"RevenueID", "C1"}});
    // Another section's line in the shared table.
    insert("radiology.tbRequestMaster", {{"RequestNum", "R4"}, {"HospNum", "H2"}, {"IDNum", "V8A"}, {"RevenueID", "P4"}});

    struct Case { const char *revenue; const char *type; int option; const char *text; QStringList ids; };
    const Case cases[] = {
        {"XR", "I", 1, "dela", {"1001"}},          // by name, without regard to case
        {"XR", "I", 1, "H1", {"1001"}},            // by hospital number
        {"XR", "O", 1, "DELA", {}},                // the department has no visit of her
        {"C1", "O", 1, "DELA PAZ, MAR", {"V9A"}},  // "last name, first name"; only C1's visit
        {"C1", "O", 2, "V8A", {}},
        {"ZZ", "I", 2, "1001", {}},                // no such department
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.type + " " + c.text);
        const db::Recordset rs =
            db().call("radiology.Radio_SearchPreviousPatient", {c.revenue, c.type, c.option, c.text});
        QStringList ids;
        for (int i = 0; i < rs.count(); ++i)
            ids << rs.text(i, 1);   // the list window shows the number in its second column
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(DbSharedFunctions, ReaderRateTakesTheFeeOfTheClassLetter)
{
    db().execute("INSERT INTO build_file.tbCoHSExam (HSExamID, ProfFeeA, ProfFeeB, ProfFeeE) "
                 "VALUES ('HS01', 100, 200.5, 500)");
    struct Case { const char *revenue; const char *exam; const char *letter; qint64 cents; };
    const Case cases[] = {
        {"HS", "HS01", "A", 10000}, {"HS", "HS01", "B", 20050},
        {"HS", "HS01", "C", 0},         // a class without a fee
        {"HS", "HS01", "E", 50000},
        {"HS", "HS01", "O", 10000},     // outside A to E: the A fee
        {"HS", "HS99", "B", 0},         // an exam not on file
        {"XR", "HS01", "B", 77},        // another revenue has no table: the rate stays
    };
    clsFunction f;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.exam + " " + c.letter);
        Money rate = Money::fromCents(77);
        f.ReaderRate(c.revenue, c.exam, c.letter, rate);
        EXPECT_EQ(rate, Money::fromCents(c.cents));
    }
}

TEST_F(DbSharedFunctions, InventoryTypeOfALocation)
{
    db().execute("INSERT INTO inventory.tbInvLocation (LocationID, InventoryType) VALUES ('L1', 'PH'), ('L2', NULL)");
    clsFunction f;
    EXPECT_EQ(f.Get_InventoryType(" L1 "), "PH");
    EXPECT_EQ(f.Get_InventoryType("L2"), "");
    EXPECT_EQ(f.Get_InventoryType("L9"), "");
}

TEST_F(DbSharedFunctions, SupplyStockCardNamesTheActingEmployee)
{
    RecordingDrugInfo::Item &drug = RecordingDrugInfo::install();
    core::state().session.CurrentUser.employeecode = "E100";
    core::state().session.AdminEmployeeCode = "ADMIN9";
    core::state().setup.SetupLoginID = true;
    clsFunction f;
    f.Save_StockPharmaCSRItem("H1", "1001", "5501", "CS-77", 2, Money::fromCents(15025), "N12", "L1", "R201", "NR-8",
                              "SU");

    ASSERT_EQ(drug.stockCards.size(), 1u);
    const Medikor::Arguments &a = drug.stockCards[0];
    ASSERT_EQ(a.size(), 21u);
    const Medikor::Argument expected[] = {"H1", "1001", "5501", "02/03/2024 10:15", "CS-77", qint64(2), 0,
                                          QVariant::fromValue(Money::fromCents(15025)), "ADMIN9",
                                          "PRN", "N12", "L1", "", "R201", 0, "CS", "CS", "SU", std::nullopt,
                                          std::nullopt, "NR-8"};
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(a[i].has_value(), expected[i].has_value());   // the two left out stay left out
        if (a[i]) {
            EXPECT_EQ(*a[i], *expected[i]);
        }
    }
}

TEST_F(DbSharedFunctions, SupplyStockCardWithoutTheComponentFails)
{
    clsFunction f;
    EXPECT_THROW(f.Save_StockPharmaCSRItem("H1", "1001", "5501", "CS-77", 2, Money::fromCents(15025), "N12", "L1",
                                           "R201", "NR-8", "SU"),
                 std::exception);
}

TEST_F(DbSharedFunctions, CardiologyRequestLineIsRecordedOrItsFailureShown)
{
    clsFunction f;
    f.SaveRequestItems("NR-1", "H1", "1001", "02/03/2024 10:15", "EC01", 1, Money::fromCents(35000), "X", "NR-9", "D1", "R201", "L1", "HT");
    const db::Recordset rs = db().query("SELECT * FROM cardio.tbHrtRequestItems");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "RevenueID"), "HT");
    EXPECT_EQ(rs.text(0, "IDNum"), "1001");
    EXPECT_EQ(rs.dateTime(0, "TransDate"), QDateTime(QDate(2024, 2, 3), QTime(10, 15)));
    EXPECT_EQ(rs.money(0, "Amount"), Money::fromCents(35000));
    EXPECT_EQ(rs.text(0, "OtherValue"), "X");
    EXPECT_EQ(rs.text(0, "DoctorCode"), "D1");

    frame().messages.expect("ERROR : 'yesterday' is not a date.");
    f.SaveRequestItems("NR-2", "H1", "1001", "yesterday", "EC01", 1, Money::fromCents(35000), "", "", "", "", "", "HT");
    EXPECT_EQ(frame().messages.shown().back().title, "Message");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM cardio.tbHrtRequestItems").integer(0, "n"), 1);
}

} // namespace
