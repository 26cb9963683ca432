#pragma once
#include "lookups/Lookup.h"

// Finds one revenue code of the current department (with unified sections, of every section of
// the user) and its inventory location and item. One object serves the whole program
// (clsRadioRevenueCode::shared()), so its fields always hold the row of the last look-up that
// succeeded in any window. The department's revenue code, and with unified sections the user's
// employee code, are read when each call is made.
class clsRadioRevenueCode
{
public:
    static clsRadioRevenueCode &shared();

    bool Validate(const QString &criteria);
    QString RevenueID;
    QString Revenue;
    QString WithItems;
    QString AccountCode;
    QString GroupCode;
    // Fills the fields for a known code without a pick list; a code that finds nothing leaves
    // them as they are. InventoryCode is not touched.
    void FillUpProperty(const QString &itemID);
    // The count and the list over SearchCriteria, both with the ListQuery::Criteria place.
    lookups::ListQuery SearchCount() const;
    lookups::ListQuery SearchQuery() const;
    QString SearchCaption() const { return QStringLiteral("Revenue Codes"); }
    QString SearchCriteria() const { return {}; }
    bool SearchInventory = false;
    QString LocationID;
    bool CashCommunication = false;
    QString InventoryCode;

    // The look-up of the moment: the procedure and arguments that unified sections choose.
    static lookups::Lookup lookup();

private:
    void copyRow(const db::Recordset &rs);
};
