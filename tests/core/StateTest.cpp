/*
 * Checks the defaults that resetState() restores and the error core::db() raises when the session
 * has no connection.
 */
#include "core/State.h"
#include "platform/db/Error.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

TEST(State, StartsFromTheValuesBeforeAnythingIsLoaded)
{
    // The reference is taken before the reset and read after it, so the state must be reset in
    // place.
    core::State &s = core::state();
    s.department.CurrentRevenueID = QStringLiteral("XR");
    s.department.UserRevenueIDs[20] = QStringLiteral("CT");
    s.handover.SortColumn = 3;
    core::resetState();

    EXPECT_TRUE(s.department.CurrentRevenueID.isEmpty());
    EXPECT_TRUE(s.department.UserRevenueIDs[20].isEmpty());
    EXPECT_EQ(s.handover.SortColumn, -1);  // no grid sorted yet
    EXPECT_EQ(s.handover.SortOrder, 0);
    EXPECT_EQ(s.hospital.IdleLockMinutes, QStringLiteral("0"));
    EXPECT_EQ(s.hospital.PDAFEnabled, QStringLiteral("False"));
    EXPECT_FALSE(s.session.CurrentUser.Connected);
}

TEST(State, NoSessionConnectionIsAConnectionError)
{
    try {
        core::db();
        // Reached when core::db() did not throw; FAIL records the failure and returns.
        FAIL() << "no connection, no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::ConnectionLost);
    }
}
