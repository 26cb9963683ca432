/*
 * Looks revenue codes up for the current department and keeps the row found in one shared object.
 * Validate goes through lookup() and the shared look-up, FillUpProperty reads a known code
 * directly, and both store the row with copyRow. SearchCount and SearchQuery only build queries,
 * which their caller runs. The unified-sections setting is read at each call, so a change takes
 * effect with the next search.
 */
#include "lookups/clsRadioRevenueCode.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace {

const QString OwnSections = QStringLiteral("radiology.spRadio_SearchRevenueCodes");
const QString AllSections = QStringLiteral("radiology.spRadio_SearchRevenueCodes_AllSecs");

// A flag column that is NULL reads as false.
bool flag(const db::Recordset &rs, const char *column)
{
    return rs.boolean(0, column).value_or(false);
}

// The criteria stay an open place that is filled when the query runs; SearchCount passes mode "2"
// and SearchQuery mode "0".
lookups::ListQuery countOrList(const QString &mode)
{
    const bool unified = core::state().setup.SetupUnifiedSections;
    return lookups::ListQuery(unified ? AllSections : OwnSections,
                              {QVariant(core::state().department.CurrentRevenueID), QVariant(mode),
                               lookups::ListQuery::place(lookups::ListQuery::Criteria)});
}

} // namespace

clsRadioRevenueCode &clsRadioRevenueCode::shared()
{
    static clsRadioRevenueCode instance;
    return instance;
}

lookups::Lookup clsRadioRevenueCode::lookup()
{
    const core::State &s = core::state();
    lookups::Lookup l{OwnSections, "1", "2", "0", "Revenue Codes"};
    l.leading = {s.department.CurrentRevenueID};
    l.typedForm = lookups::backticked;
    // Unified sections swap the procedure and add the user's employee code; the mode texts stay
    // the same.
    if (s.setup.SetupUnifiedSections) {
        l.procedure = AllSections;
        l.trailing = {s.session.CurrentUser.employeecode};
    }
    return l;
}

bool clsRadioRevenueCode::Validate(const QString &criteria)
{
    const std::optional<db::Recordset> row = lookups::lookUp(core::db(), lookup(), criteria);
    if (!row)
        return false;
    copyRow(*row);
    // Kept out of copyRow because FillUpProperty shares that method and must leave this field
    // alone.
    InventoryCode = row->text(0, "InvCode");
    return true;
}

void clsRadioRevenueCode::copyRow(const db::Recordset &rs)
{
    RevenueID = rs.text(0, "RevenueID");
    Revenue = rs.text(0, "Revenue");
    WithItems = rs.text(0, "WithItems");
    AccountCode = rs.text(0, "AccountCode");
    GroupCode = rs.text(0, "GroupCode");
    SearchInventory = flag(rs, "SearchInventory");
    LocationID = rs.text(0, "LocationID");
    CashCommunication = flag(rs, "CashCommunication");
}

void clsRadioRevenueCode::FillUpProperty(const QString &itemID)
{
    // Unlike the other searches, this one calls the same procedure with or without unified
    // sections.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spCash_SearchRevenueCodes"),
                                             {core::state().department.CurrentRevenueID, QStringLiteral("1"), itemID});
    if (!rs.empty())
        copyRow(rs);
}

lookups::ListQuery clsRadioRevenueCode::SearchCount() const
{
    return countOrList(QStringLiteral("2"));
}

lookups::ListQuery clsRadioRevenueCode::SearchQuery() const
{
    return countOrList(QStringLiteral("0"));
}
