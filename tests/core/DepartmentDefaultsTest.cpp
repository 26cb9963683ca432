#include "core/DepartmentDefaults.h"
#include "core/State.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"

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

// Three departments: XR with a cash basis, CT with none set, and no row for any other.
class DbMarkupSetup : public DbSessionTest
{
protected:
    DbMarkupSetup()
    {
        addSetupRow(db(), QStringLiteral("XR"), {{"CashBasis", "1"}, {"Markup", 25}});
        addSetupRow(db(), QStringLiteral("CT"), {{"CashBasis", QVariant()}, {"Markup", 10}});
    }
};

TEST_F(DbMarkupSetup, CashBasisIsTwoWithoutASetupRow)
{
    struct Case { const char *revenue; const char *cashBasis; const char *markup; };
    const Case cases[] = {
        {"XR", "1", "25"},
        {"US", "2", "25"},   // no row: the mark-up stays as it was
        {"CT", "", "10"},
    };
    const core::Department &department = core::state().department;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        StoredProcs::LoadMarkupSetup(c.revenue);
        EXPECT_EQ(department.RevenueCashBasis, c.cashBasis);
        EXPECT_EQ(department.RevenueMarkup, c.markup);
    }
}

} // namespace
