/*
 * Checks how ModFunc::LoadUserDepartments fills the numbered slots of core::state().department
 * from the departments in the database. The fixture puts the connection and the employee into the
 * shared session, and the loader is passed neither, so departments and log-in must be in place
 * before the load. The first test goes on to core::useDepartmentSlot, which makes a loaded slot
 * the current one and so needs a load first.
 */
#include "core/State.h"
#include "core/UserDepartments.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

namespace {

class DbUserDepartments : public DbTest
{
protected:
    DbUserDepartments()
    {
        core::state().session.CurrentUser.SQLConnection = &db();
    }
    // Only the code goes into the session; the home department stays in the employee's row, where
    // the loader has to find it.
    void logInAs(const QString &code, const QString &department)
    {
        staff::addEmployee(db(), code, QStringLiteral("pw"), department);
        core::state().session.CurrentUser.employeecode = code;
    }
    const core::Department &dept() const { return core::state().department; }
};

// Slots follow the order the hospital made its departments in, whatever their types.
TEST_F(DbUserDepartments, TheEmployeesDepartmentsFillTheFirstSlotsInTheOrderTheyWereMade)
{
    // The leading number is the type, read back below as UserDepartmentGtypes. Sorted by type, XR
    // would come first; in the order made, US does.
    staff::addDepartment(db(), {3, QStringLiteral("US"), QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND")});
    staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
    staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
    staff::addDepartment(db(), {4, QStringLiteral("RI"), QStringLiteral("MRI"), QStringLiteral("MRI"),
                                QStringLiteral("IMG"), QStringLiteral("0")});
    staff::addDepartment(db(), {0, QStringLiteral("NU"), QStringLiteral("NUCLEAR"), QStringLiteral("NUCLEAR"),
                                QStringLiteral("NUC")});
    logInAs(QStringLiteral("E1"), QStringLiteral("IMG"));
    // Stands for a slot filled by an earlier load. Only three departments qualify below, so the
    // load must also empty the slots it does not fill.
    core::state().department.UserRevenueIDs[5] = QStringLiteral("left over");

    ModFunc::LoadUserDepartments(true);
    EXPECT_EQ(dept().UserRevenueIDs[1], QStringLiteral("US"));
    EXPECT_EQ(dept().UserRevenueIDs[2], QStringLiteral("XR"));
    EXPECT_EQ(dept().UserRevenueIDs[3], QStringLiteral("CT"));
    EXPECT_TRUE(dept().UserRevenueIDs[4].isEmpty());   // inactive
    EXPECT_TRUE(dept().UserRevenueIDs[5].isEmpty());
    EXPECT_EQ(dept().UserRevenueIDs2[3], QStringLiteral("CT"));
    EXPECT_EQ(dept().UserDepartmentForms[3], QStringLiteral("CTSCAN"));
    EXPECT_EQ(dept().UserDepartmentGtypes[3], QStringLiteral("2"));
    EXPECT_EQ(dept().UserSectionNames[3], QStringLiteral("CT SCAN"));
    EXPECT_EQ(dept().UserRefNumSuffixes[3], QStringLiteral("C"));
    EXPECT_EQ(dept().UserRequestTableNames[3], QStringLiteral("tbCTRequest"));
    EXPECT_EQ(dept().UserResultTableNames[3], QStringLiteral("tbCTResult"));
    EXPECT_EQ(dept().UserHistoryTableNames[3], QStringLiteral("tbCTResultHistory"));
    EXPECT_TRUE(dept().FilterDepartmentsByUser);

    // With false the inactive RI is let in as the fourth made, while NU stays out because its home
    // department is NUC.
    ModFunc::LoadUserDepartments(false);
    EXPECT_EQ(dept().UserRevenueIDs[4], QStringLiteral("RI"));
    EXPECT_TRUE(dept().UserRevenueIDs[5].isEmpty());   // another home department's

    core::useDepartmentSlot(3);
    EXPECT_EQ(dept().CurrentRevenueID, QStringLiteral("CT"));
    EXPECT_EQ(dept().CurrentRevenueID2, QStringLiteral("CT"));
    EXPECT_EQ(dept().CurrentDepartmentForm, QStringLiteral("CTSCAN"));
    EXPECT_EQ(dept().CurrentResultTableName, QStringLiteral("tbCTResult"));
}

// Without a department of his own the employee gets the first department the hospital made,
// whatever its type, inactive ones included, marked as the default.
TEST_F(DbUserDepartments, AnEmployeeWithoutDepartmentGetsTheDefaultOne)
{
    staff::addDepartment(db(), {2, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
    staff::addDepartment(db(), {1, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN"),
                                QStringLiteral("IMG"), QStringLiteral("0")});
    // Both departments belong to IMG, so NUR matches none and the default applies.
    logInAs(QStringLiteral("N1"), QStringLiteral("NUR"));

    ModFunc::LoadUserDepartments(true);
    EXPECT_EQ(dept().UserRevenueIDs[1], QStringLiteral("XR"));
    // The mark is added to the section name only; the revenue ID stays usable as a key.
    EXPECT_EQ(dept().UserSectionNames[1], QStringLiteral("X-RAY - [Default Department]"));
    EXPECT_TRUE(dept().UserRevenueIDs[2].isEmpty());
}

TEST_F(DbUserDepartments, DepartmentsAfterTheTwentiethHaveNoSlot)
{
    // Makes D01 to D25, numbered like their slots. The load has to stop after D20 and still return
    // normally.
    for (int i = 1; i <= 25; ++i)
        staff::addDepartment(db(), {i, QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("XRAY"),
                                    QStringLiteral("SECTION %1").arg(i)});
    logInAs(QStringLiteral("E1"), QStringLiteral("IMG"));

    ModFunc::LoadUserDepartments(true);
    EXPECT_EQ(dept().UserRevenueIDs[1], QStringLiteral("D01"));
    EXPECT_EQ(dept().UserRevenueIDs[20], QStringLiteral("D20"));
}

} // namespace
