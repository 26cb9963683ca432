#include "core/State.h"
#include "database/Database.h"
#include "security/DepartmentSetup.h"

#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbDemoDepartmentSetup : public DbSessionTest
{
protected:
    DbDemoDepartmentSetup() : DbSessionTest(TestDatabase::Contents::Demo) {}
};

// The start-up reads a department's row strictly: every demo department must pass it, so the
// demo starts in whichever department a user lands in.
TEST_F(DbDemoDepartmentSetup, EveryDemoDepartmentHasASetupTheStartUpCanRead)
{
    const db::Recordset departments = db().query("SELECT RevenueID FROM radiology.tbRadiologyRevenues ORDER BY RevenueID");
    ASSERT_EQ(departments.count(), 10);
    for (int r = 0; r < departments.count(); ++r) {
        const QString revenue = departments.text(r, "RevenueID");
        SCOPED_TRACE(revenue.toStdString());
        const db::Recordset rows = security::readDepartmentSetup(revenue);
        ASSERT_EQ(rows.count(), 1);
        security::SetupRow row(rows, security::Unreadable::Fails);
        core::DepartmentSetup setup;
        EXPECT_NO_THROW(row.load(setup));
        EXPECT_TRUE(row.unreadableColumns().isEmpty()) << row.unreadableColumns().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(setup.SetupLoginID);   // the demo asks no administrator before saves
        EXPECT_TRUE(setup.SetupVerifyByPassword);
        EXPECT_EQ(db().query("SELECT EnableRadioPF FROM radiology.tbRadioOptions WHERE RevenueID = :revenue",
                             {{":revenue", revenue}}).count(), 1);
    }
}

} // namespace
