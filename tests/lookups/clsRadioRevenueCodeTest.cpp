/*
 * Looks up revenue codes through the shared clsRadioRevenueCode and checks the fields it keeps and
 * the calls it makes. Validate first tries the typed text as an exact code, then counts the
 * matches, and opens the pick list when the count is above zero; the picked code goes through the
 * exact read once more. The department and the user come from core::state(), and the
 * unified-sections switch there selects the procedure. FillUpProperty reads a known code directly,
 * through a procedure of its own.
 */
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/frmSearch.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>

namespace {

class DbRevenueCodeLookup : public DbSessionTest
{
protected:
    DbRevenueCodeLookup()
    {
        staff::addDepartment(db(), {.gtype = 2, .revenue = "XR", .form = "frmXray", .sectionName = "X-RAY"});
        staff::addDepartment(db(), {.gtype = 3, .revenue = "CT", .form = "frmCT", .sectionName = "CT SCAN"});
        demo::insertRow(db(), "password.tbPasswordMain", {{"EmployeeID", "E1"}, {"OriginalDepartment", "IMG"}});
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR",
                                    .more = {{"LocationID", "RAD"}, {"AccountCode", "4010"}}});
        // RS belongs to the XR department too, and it is the richer row: with values in the flags
        // and the inventory code, a field that is not copied shows up.
        rows::addRevenueCode(db(), {.revenueId = "RS", .name = "RADIOLOGY SUPPLIES", .departmentCode = "XR",
                                    .more = {{"LocationID", "SUP"}, {"InvCode", "I-1"}, {"WithItems", "1"},
                                             {"GroupCode", "G"}, {"SearchInventory", "1"}, {"CashCommunication", "0"}}});
        rows::addRevenueCode(db(), {.revenueId = "CT", .name = "CT SCAN", .departmentCode = "CT"});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        core::state().session.CurrentUser.employeecode = QStringLiteral("E1");
        clsRadioRevenueCode::shared() = clsRadioRevenueCode{};
        db().setRecordCalls(true);
    }
    clsRadioRevenueCode &revenue() { return clsRadioRevenueCode::shared(); }
};

TEST_F(DbRevenueCodeLookup, OneCodeFillsEveryField)
{
    // Typed in small letters, the code still finds RS.
    ASSERT_TRUE(revenue().Validate("rs"));
    EXPECT_EQ(revenue().RevenueID, "RS");
    EXPECT_EQ(revenue().Revenue, "RADIOLOGY SUPPLIES");
    EXPECT_EQ(revenue().WithItems, "1");
    EXPECT_EQ(revenue().AccountCode, "");
    EXPECT_EQ(revenue().GroupCode, "G");
    EXPECT_TRUE(revenue().SearchInventory);
    EXPECT_EQ(revenue().LocationID, "SUP");
    EXPECT_FALSE(revenue().CashCommunication);
    EXPECT_EQ(revenue().InventoryCode, "I-1");
    EXPECT_EQ(revenue().SearchCaption(), "Revenue Codes");
    EXPECT_EQ(revenue().SearchCriteria(), "");
}

// The typed text goes with its apostrophes as backticks; the pick list gets it as typed and lists
// with it so. With unified sections every call, the list's included, names the user.
TEST_F(DbRevenueCodeLookup, UnifiedSectionsChooseTheProcedureAndAddTheEmployee)
{
    // The order matters: the CT check after the loop needs the switch left on by the last pass.
    for (const bool unified : {false, true}) {
        SCOPED_TRACE(unified);
        core::state().setup.SetupUnifiedSections = unified;
        const QString procedure = unified ? QStringLiteral("radiology.spRadio_SearchRevenueCodes_AllSecs")
                                          : QStringLiteral("radiology.spRadio_SearchRevenueCodes");
        // Builds the expected arguments: department, mode, text, and E1 at the end when sections
        // are unified. Mode 1 is the exact read, 2 the count and 0 the list.
        const auto call = [&](const char *mode, const QString &text) {
            std::vector<QVariant> arguments{QStringLiteral("XR"), QString::fromLatin1(mode), text};
            if (unified)
                arguments.push_back(QStringLiteral("E1"));
            return arguments;
        };
        // Clearing the record makes the indexes below count from this look-up.
        db().clearCalls();
        // "ab'c" finds nothing, so the list is asked for: "ab" lists nothing either, and yet the
        // count of zero decides.
        frame().messages.expect("Item does not exists.");
        EXPECT_FALSE(revenue().Validate("ab'c"));
        ASSERT_EQ(db().calls().size(), 2u);
        EXPECT_EQ(db().calls()[0].name, procedure);
        EXPECT_EQ(db().calls()[0].arguments, call("1", "ab`c"));
        EXPECT_EQ(db().calls()[1].arguments, call("2", "ab`c"));

        db().clearCalls();
        // No code is exactly r, but one entry starts with it, so the list opens with a total of 1.
        frame().windows.onShow<frmSearch>([&](frmSearch &list) {
            EXPECT_EQ(list.Criteria, "r");
            EXPECT_EQ(list.lblTotal->text(), "1");
            list.cmdSelect_Click();
        });
        ASSERT_TRUE(revenue().Validate("r"));
        EXPECT_EQ(revenue().RevenueID, "RS");
        // The four calls are the exact read of r, the count, the list and the exact read of the
        // picked RS.
        ASSERT_EQ(db().calls().size(), 4u);
        EXPECT_EQ(db().calls()[2].name, procedure);
        EXPECT_EQ(db().calls()[2].arguments, call("0", "r"));
        EXPECT_EQ(db().calls()[3].arguments, call("1", "RS"));
        EXPECT_EQ(revenue().SearchQuery().procedure(), procedure);
        EXPECT_EQ(revenue().SearchCount().arguments({{lookups::ListQuery::Criteria, ""}}).values(),
                  (std::vector<QVariant>{QStringLiteral("XR"), QStringLiteral("2"), QString()}));
    }
    // With unified sections the user's other department, CT, is among the codes.
    EXPECT_TRUE(revenue().Validate("CT"));
}

TEST_F(DbRevenueCodeLookup, AFailureAfterASuccessKeepsTheEarlierRow)
{
    // The switch is off here, so CT lies outside the current department XR; the miss must not wipe
    // the RS fields loaded before it.
    ASSERT_TRUE(revenue().Validate("RS"));
    frame().messages.expect("Item does not exists.");
    EXPECT_FALSE(revenue().Validate("CT"));   // another department's code
    EXPECT_EQ(revenue().RevenueID, "RS");
    EXPECT_EQ(revenue().Revenue, "RADIOLOGY SUPPLIES");
    EXPECT_EQ(revenue().LocationID, "SUP");
    EXPECT_EQ(revenue().InventoryCode, "I-1");
}

TEST_F(DbRevenueCodeLookup, FillUpPropertyLeavesTheInventoryItemAndAnUnknownCode)
{
    ASSERT_TRUE(revenue().Validate("RS"));
    // XR replaces the fields of RS, but the inventory code I-1 stays, so after FillUpProperty it
    // may belong to an earlier code.
    revenue().FillUpProperty("XR");
    EXPECT_EQ(revenue().RevenueID, "XR");
    EXPECT_EQ(revenue().AccountCode, "4010");
    EXPECT_FALSE(revenue().SearchInventory);   // NULL reads as false
    EXPECT_EQ(revenue().InventoryCode, "I-1");
    // An unknown code leaves the XR fields in place. The call still went out, as the last two
    // checks show.
    revenue().FillUpProperty("ZZ");
    EXPECT_EQ(revenue().RevenueID, "XR");
    EXPECT_EQ(db().calls().back().name, "radiology.spCash_SearchRevenueCodes");
    EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{QStringLiteral("XR"), QStringLiteral("1"), QStringLiteral("ZZ")}));
}

} // namespace
