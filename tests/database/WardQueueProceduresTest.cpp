#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"
#include "support/Rows.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Two patients: SANTOS admitted in R201 (station 3N) and O'BRIEN registered as an out-patient.
// X-ray has two open requests (W1 with two lines, W2 printed) and lines that are not open: one
// revoked, one sent on, one taken up; CT has an open line of its own.
class DbWardQueueProcedures : public DbSessionTest
{
protected:
    DbWardQueueProcedures()
    {
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "CRUZ",
                                .birthDate = QDate(1990, 3, 11), .more = {{"Sex", "F"}}});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "O'BRIEN", .firstName = "JOHN", .middleName = "LEE"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .roomId = "R201"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H2"});
        insert("build_file.tbCoRoom", {{"RoomID", "R201"}, {"stationID", "3N"}});
        rows::addExam(db(), {.revenueId = "XR", .itemId = "XR001", .description = "CHEST PA"});
        const QDateTime at(QDate(2026, 3, 10), QTime(8, 0));
        const auto line = [&](const char *request, const char *idNum, const char *item, const char *revenue,
                              const char *status, int minute, demo::Row more = {}) {
            demo::Row row{{"RequestNum", request}, {"IDNum", idNum}, {"ItemID", item}, {"RevenueID", revenue},
                          {"RecordStatus", status}, {"RequestDate", at.addSecs(60 * minute)}};
            row.insert(row.end(), more.begin(), more.end());
            insert("station.tbNurseCommunicationFile", row);
        };
        line("W2", "24001OP", "XR002", "XR", "P", 1);
        line("W1", "2400001", "XR001", "XR", "", 2,
             {{"Stat", "Y"}, {"Remarks", "On oxygen"}, {"AccessionNum", "A7"}, {"ERNum", "ER9"}, {"StationID", "ER"}});
        line("W1", "2400001", "XR003", "XR", "", 2);
        line("W3", "2400001", "XR004", "XR", "R", 3);
        line("W4", "2400001", "XR005", "XR", "X", 4);
        line("W5", "2400001", "XR006", "XR", "", 5, {{"ProcessDate", at}});
        line("C1", "2400001", "CT001", "CT", "", 6);
    }

    db::Recordset list(const QString &name = {}) { return db().call("radiology.spRadio_NurseRequest_AllSecs", {"0", "XR", name}); }
    // A field by the queue grid's column number (the field's position plus one).
    static QString at(const db::Recordset &rs, int row, int gridCol) { return rs.text(row, gridCol - 1); }
};

TEST_F(DbWardQueueProcedures, TheQueueListsTheDepartmentsOpenLinesWithTheFieldsAtTheirPositions)
{
    const db::Recordset rs = list();
    ASSERT_EQ(rs.columns().size(), 34u);
    ASSERT_EQ(rs.count(), 3);   // W2 first (the oldest request), then W1's two lines
    EXPECT_EQ(at(rs, 0, 24), "W2");
    EXPECT_EQ(at(rs, 0, 34), "P");
    const struct
    {
        int col;
        const char *text;
    } fields[] = {
        {1, "H1"},     {2, "2400001"}, {3, "SANTOS"},    {4, "ANA"},   {5, "CRUZ"}, {6, "XR001"},
        {7, "CHEST PA"}, {9, "03/10/2026 08:02 AM"}, {13, "F"}, {15, "03/11/1990"}, {16, "35"}, {18, "R201"},
        {22, "On oxygen"},
        {24, "W1"},    {26, "XR"},     {28, "3N"},        {30, "Y"},    {32, "A7"},  {33, "ER9"},
        {34, ""},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.col);
        EXPECT_EQ(at(rs, 1, f.col), f.text);
    }
    EXPECT_EQ(at(rs, 2, 6), "XR003");
    // The out-patient has no room: the ward's station stays.
    EXPECT_EQ(at(rs, 0, 1), "H2");
    EXPECT_EQ(at(rs, 0, 18), "");
}

TEST_F(DbWardQueueProcedures, TheNameMatchesTheLastNameFromItsStartWhateverItsCase)
{
    const struct
    {
        const char *name;
        int lines;
    } cases[] = {{"", 3}, {"sa", 2}, {"SANTOS", 2}, {"antos", 0}, {"o'b", 1}, {"%", 0}, {"_", 0}, {" sa", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list(c.name).count(), c.lines);
    }
}

// The main window counts exactly the requests the queue lists.
TEST_F(DbWardQueueProcedures, ThePendingCountIsTheNumberOfRequestsListed)
{
    const db::Recordset rs = list();
    QSet<QString> requests;
    for (int i = 0; i < rs.count(); ++i)
        requests.insert(at(rs, i, 24));
    EXPECT_EQ(db().call("radiology.spRadio_CheckPending", {"XR"}).integer(0, "TotalPending"), requests.size());
}

TEST_F(DbWardQueueProcedures, TakingUpALineStampsItAndTakesItOutOfTheQueue)
{
    db().call("radiology.spRadio_InNurseUpdate", {"H1", "2400001", "XR003", "XR", "W1"});
    const db::Recordset rs = list();
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(at(rs, 1, 6), "XR001");
    EXPECT_EQ(db().query("SELECT ProcessDate FROM station.tbNurseCommunicationFile WHERE ItemID = 'XR003'")
                  .dateTime(0, "ProcessDate"),
              QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // A request that has no such line (one sent for payment is filed under its assessment since)
    // is refused, and another request's line of the item is not touched.
    EXPECT_THROW(db().call("radiology.spRadio_InNurseUpdate", {"H1", "2400001", "XR001", "XR", "W9"}),
                 linemoves::Refused);
    EXPECT_EQ(list().count(), 2);
    EXPECT_EQ(db().call("radiology.spRadio_CheckPending", {"XR"}).integer(0, "TotalPending"), 2);
}

TEST_F(DbWardQueueProcedures, TheRequestFormListsEveryLineOfTheRequestButRevokedOnes)
{
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "W1"}, {"IDNum", "2400001"}, {"ItemID", "XR009"},
                                                {"RevenueID", "XR"}, {"RecordStatus", "R"}});
    const db::Recordset rs = db().call("radiology.spRadio_NurseRequestForm", {" W1 "});
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(at(rs, 0, 6), "XR001");
    EXPECT_EQ(at(rs, 1, 6), "XR003");
}

TEST_F(DbWardQueueProcedures, AdmissionDetailsGiveTheWardsBriefHistory)
{
    insert("patient_data.tbPatientHistory", {{"IDNum", "2400001"}, {"ChiefComplaint", "Cough"}, {"BriefHistory", "Asthma"}});
    const db::Recordset rs = db().call("radiology.spRadio_GetPatientAdmissionDetails", {"2400001"});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "ChiefComplaint"), "Cough");
    EXPECT_EQ(rs.text(0, "BriefHistory"), "Asthma");
    EXPECT_TRUE(db().call("radiology.spRadio_GetPatientAdmissionDetails", {"24001OP"}).empty());
}

} // namespace
