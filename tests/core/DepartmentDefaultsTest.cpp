#include "core/DepartmentDefaults.h"
#include "core/State.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

using DbDepartmentDefaults = DbSessionTest;

TEST_F(DbDepartmentDefaults, DefaultRadiologistFollowsTheDepartmentAndIsEmptyWithoutARow)
{
    insert("radiology.tbRadDefaultRadiologist", {{"RevenueID", "XR"}, {"Code", "D1"}, {"LastName", "VILLANUEVA"},
                                                 {"FirstName", "RAMON"}, {"MiddleName", "DIZON"}});
    insert("radiology.tbRadDefaultRadiologist", {{"RevenueID", "CT"}, {"Code", "D2"}, {"LastName", "CASTILLO"},
                                                 {"FirstName", "TERESA"}, {"MiddleName", QVariant()}});
    // A second row of a department does not replace the first one entered.
    insert("radiology.tbRadDefaultRadiologist", {{"RevenueID", "XR"}, {"Code", "D9"}, {"LastName", "LATER"}});

    struct Case { const char *revenue; const char *code; const char *name; };
    const Case cases[] = {
        {"XR", "D1", "RAMON DIZON VILLANUEVA"},
        {"NU", "", ""},                       // no row: not the previous department's doctor
        {"CT", "D2", "TERESA  CASTILLO"},     // the name parts are joined as they stand
        {"WH", "", ""},
    };
    core::Department &department = core::state().department;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        department.CurrentRevenueID = c.revenue;
        StoredProcs::LoadDefaultRadiologist();
        EXPECT_EQ(department.DefaultRadiologistCode, c.code);
        EXPECT_EQ(department.DefaultRadiologistName, c.name);
    }
}

// The department setup procedure belongs to the settings; here it stands in with three
// departments: XR with a cash basis, CT with none set, and no row for any other.
db::Recordset setupStandIn(db::Connection &, const db::Arguments &in)
{
    const QStringList columns{"CashBasis", "Markup"};
    if (in.text(0) != "1")
        return {};
    if (in.text(1) == "XR")
        return db::Recordset(columns, {{"1", "25"}});
    if (in.text(1) == "CT")
        return db::Recordset(columns, {{QVariant(), "10"}});
    return {};
}

const db::Catalog &catalogWithSetup()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        c.procedure("radiology.Sp_RadioSetup", setupStandIn);
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

class DbMarkupSetup : public DbSessionTest
{
protected:
    DbMarkupSetup() : DbSessionTest(catalogWithSetup()) {}
};

TEST_F(DbMarkupSetup, CashBasisIsTwoWithoutASetupRow)
{
    struct Case { const char *revenue; const char *cashBasis; const char *markup; };
    const Case cases[] = {
        {"XR", "1", "25"},
        {"US", "2", "25"},   // no row: the mark-up stays as it was
        {"CT", "", "10"},
    };
    const core::DepartmentSetup &setup = core::state().setup;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        StoredProcs::LoadMarkupSetup(c.revenue);
        EXPECT_EQ(setup.RevenueCashBasis, c.cashBasis);
        EXPECT_EQ(setup.RevenueMarkup, c.markup);
    }
}

} // namespace
