/*
 * Checks how GetDoctorOfUser fills the session's doctor fields from the doctor row whose UserID
 * matches, and the employee name from the password table. The user argument is passed by
 * reference, and a call replaces what an earlier user left in the session. ClearDoctorUser empties
 * the doctor fields but leaves the radiologist mark.
 */
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbSessionDoctor : public DbSessionTest
{
protected:
    DbSessionDoctor()
    {
        insert("build_file.tbCoDoctor", {{"DoctorID", "D1"}, {"Lastname", "Villanueva"}, {"Firstname", "Ramon"},
                                         {"UserID", "RAD01"}, {"Radiologist", "Y"}});
        insert("password.tbPasswordMain", {{"EmployeeID", "RAD01"}, {"LastName", "Villanueva"}, {"FirstName", "Ramon"},
                                           {"MiddleName", "Dizon"}});
        core::state().session.CurrentUser.employeecode = "RAD01";
    }
    const core::Session &session() { return core::state().session; }
};

TEST_F(DbSessionDoctor, EmptyUserMeansTheLoggedInEmployeeAndIsHandedBack)
{
    // Blanks alone count as empty, so the lookup runs for employeecode, and RAD01 is written back
    // into the variable.
    QString user = "  ";
    StoredProcs::GetDoctorOfUser(user);
    EXPECT_EQ(user, "RAD01");
    EXPECT_EQ(session().UserDoctorID, "D1");
    // The doctor row gives first name then last name; the employee row gives last name, a comma,
    // first and middle name.
    EXPECT_EQ(session().UserDoctorName, "Ramon Villanueva");
    EXPECT_EQ(session().UserDoctorEmployeeID, "RAD01");
    EXPECT_EQ(session().UserDoctorEmployeeName, "Villanueva, Ramon Dizon");
    EXPECT_TRUE(session().UserIsRadiologist);
}

TEST_F(DbSessionDoctor, OnlyAMarkOfYMakesARadiologist)
{
    struct Case { const char *user; QVariant mark; bool radiologist; };
    const Case cases[] = {{"U1", "Y", true}, {"U2", "N", false}, {"U3", QVariant(), false}, {"U4", "X", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        // U1 becomes doctor RU1 and so on, which proves that this user's row was read, not one
        // from an earlier round.
        insert("build_file.tbCoDoctor", {{"DoctorID", QString("R") + c.user}, {"UserID", c.user}, {"Radiologist", c.mark}});
        QString user = c.user;
        StoredProcs::GetDoctorOfUser(user);
        EXPECT_EQ(session().UserDoctorID, QString("R") + c.user);
        EXPECT_EQ(session().UserIsRadiologist, c.radiologist);
        EXPECT_EQ(session().UserDoctorEmployeeName, "");   // no employee row
    }
}

TEST_F(DbSessionDoctor, AUserWithoutDoctorRecordDoesNotKeepThePreviousUsersDoctor)
{
    // Loads a doctor first, so fields left over from that user would show up in the checks for
    // CLERK1.
    QString radiologist = "RAD01";
    StoredProcs::GetDoctorOfUser(radiologist);
    ASSERT_EQ(session().UserDoctorID, "D1");

    QString clerk = "CLERK1";
    StoredProcs::GetDoctorOfUser(clerk);
    EXPECT_EQ(session().UserDoctorID, "");
    EXPECT_EQ(session().UserDoctorName, "");
    EXPECT_EQ(session().UserDoctorEmployeeID, "");
    EXPECT_EQ(session().UserDoctorEmployeeName, "");
    EXPECT_FALSE(session().UserIsRadiologist);
}

TEST_F(DbSessionDoctor, ClearKeepsTheRadiologistMark)
{
    QString user = "RAD01";
    StoredProcs::GetDoctorOfUser(user);
    StoredProcs::ClearDoctorUser();
    EXPECT_EQ(session().UserDoctorID, "");
    EXPECT_EQ(session().UserDoctorEmployeeName, "");
    EXPECT_TRUE(session().UserIsRadiologist);   // read only together with a doctor code
}

} // namespace
