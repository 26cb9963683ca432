/*
 * Calls doctor, account, patient, stock and charge look-ups in one pass over the demo contents.
 * Some answers are returned, others arrive in core::state() or as messages, so the user and the
 * revenue are set before the calls that read them.
 */
#include "core/AccountLookups.h"
#include "core/DepartmentDefaults.h"
#include "core/DoctorLookups.h"
#include "core/Inventory.h"
#include "core/PatientLookups.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "database/Database.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

// The demo hospital holds what the look-ups need to show something on every path.
class DbDemoLookups : public DbSessionTest
{
protected:
    // The names, codes and figures expected below belong to the demo contents and must change with
    // them.
    DbDemoLookups() : DbSessionTest(TestDatabase::Contents::Demo) {}
};

TEST_F(DbDemoLookups, DemoHospitalAnswersTheLookUps)
{
    core::State &s = core::state();
    s.session.CurrentUser.employeecode = "RAD01";
    QString user;
    StoredProcs::GetDoctorOfUser(user);
    EXPECT_EQ(s.session.UserDoctorID, "D0001");
    EXPECT_TRUE(s.session.UserIsRadiologist);

    s.department.CurrentRevenueID = "XR";
    StoredProcs::LoadDefaultRadiologist();
    EXPECT_EQ(s.department.DefaultRadiologistCode, "D0001");
    // NU has no default radiologist here, so the D0001 found for XR must be emptied rather than
    // carried over.
    s.department.CurrentRevenueID = "NU";
    StoredProcs::LoadDefaultRadiologist();
    EXPECT_EQ(s.department.DefaultRadiologistCode, "");

    EXPECT_EQ(ModFunc::GetDoctorName(ModFunc::GetAttendingDoctorID("24101OP")), "LOURDES R. PASCUAL");
    EXPECT_EQ(StoredProcs::GetAccountDisplay("24101OP"), "C102 - FAMILY HEALTH HMO");
    EXPECT_EQ(ModFunc::GetPatientClass("2410002"), "S");
    EXPECT_TRUE(ModFunc::GetInventorySwitch());
    StoredProcs::GetOnHandQuantity("10001", "20");
    EXPECT_EQ(s.handover.OnHandQty, 250);

    // Each message is announced before the call that shows it.
    frame().messages.expect("The patient has unpaid bill of 1250.5");
    ModFunc::ShowOldAccountBalance("2410002");
    frame().messages.expect("Patient was already charged with (XR001)");
    StoredProcs::WarnIfAlreadyCharged("2410001", "XR", "XR001", "CHEST PA");
}

} // namespace
