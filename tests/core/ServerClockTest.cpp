#include "core/ServerClock.h"
#include "core/State.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

namespace {

// The server's clock, not the workstation's: a minute before midnight on 5 January on the server
// is 5 January (month first, never 1 May), whatever day the workstation shows.
class DbServerClock : public DbTest
{
};

TEST_F(DbServerClock, ReadsTheServersDateAndTime)
{
    const QDateTime serverNow(QDate(2024, 1, 5), QTime(23, 59, 30));
    db().setFixedNow(serverNow);
    core::state().session.CurrentUser.SQLConnection = &db();

    EXPECT_EQ(StoredProcs::GetServerDate(), QDate(2024, 1, 5));
    EXPECT_EQ(StoredProcs::GetServerDateTime(), serverNow);
    EXPECT_FALSE(core::state().handover.ServerNow.isValid());
    ModFunc::GetServerNow();
    EXPECT_EQ(core::state().handover.ServerNow, serverNow);
}

} // namespace
