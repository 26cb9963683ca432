#include "database/Database.h"
#include "support/TestDatabase.h"

namespace {

int hospitals(db::Connection &db)
{
    return int(db.query("SELECT COUNT(*) AS n FROM patient_data.tbHospitalInfo").integer(0, "n"));
}

// The program's own start-up on the demo hospital, on both backends, so broken demo data fails
// here. On the server the demo comes the way `imaging --create-server-database` makes it. The
// second start opens what the first left.
TEST(DbStartup, OpensTheDemoHospital)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    if (blank.onServer())
        database::createServerDatabase(blank.settings());
    for (const char *start : {"first start", "second start"}) {
        SCOPED_TRACE(start);
        const auto db = database::open(blank.settings());
        EXPECT_EQ(db->schemaVersion(), database::catalog().version);
        const db::Recordset info = db->query("SELECT Company, IsAllowWalkInEntry FROM patient_data.tbHospitalInfo");
        ASSERT_EQ(info.count(), 1);
        EXPECT_FALSE(info.text(0, "Company").isEmpty());
    }
}

TEST(DbCreateServerDatabase, RefusesADatabaseThatHoldsTheHospitalAlready)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    database::createServerDatabase(blank.settings());
    try {
        database::createServerDatabase(blank.settings());
        FAIL() << "the demo was added a second time";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains("nothing was changed")) << e.what();
    }
    EXPECT_EQ(hospitals(*database::open(blank.settings())), 1);
}

TEST(DbCreateServerDatabase, WithoutDemoLeavesTheTablesEmpty)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    database::createServerDatabase(blank.settings(), false);
    EXPECT_EQ(hospitals(*database::open(blank.settings())), 0);
}

// A workstation pointed at an empty server database does not make it a hospital database of
// its own accord: that is the administrator's command, once.
TEST(DbStartup, EmptyServerDatabaseIsRefusedUntilCreated)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    if (!blank.onServer())
        GTEST_SKIP() << "the embedded file is created with the demo on first start";
    try {
        database::open(blank.settings());
        FAIL() << "an empty server database was opened";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains("--create-server-database")) << e.what();
    }
    db::Connection c(blank.settings(), database::catalog());
    EXPECT_FALSE(c.holdsSchema());
}

} // namespace
