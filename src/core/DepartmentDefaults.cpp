/*
 * Fills the current department's part of the shared state from the database: its default
 * radiologist and its markup setup. The radiologist is found by the revenue code already in that
 * state, so the department must be set first; the markup lookup takes its code from the caller.
 */
#include "core/DepartmentDefaults.h"
#include "core/State.h"

#include "platform/db/Connection.h"

namespace StoredProcs {

void LoadDefaultRadiologist()
{
    core::Department &department = core::state().department;
    // When a department has several rows, the one with the lowest ID wins.
    const db::Recordset rs = core::db().query("SELECT Code, FirstName, MiddleName, LastName "
                                              "FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = :revenue "
                                              "ORDER BY ID LIMIT 1",
                                              {{":revenue", department.CurrentRevenueID}});
    // A department without a row has no default radiologist: keeping the previous department's
    // would hand that doctor to result entry as this department's reader.
    if (rs.empty()) {
        department.DefaultRadiologistCode.clear();
        department.DefaultRadiologistName.clear();
        return;
    }
    department.DefaultRadiologistCode = rs.text(0, "Code");
    // The blanks are fixed, so an empty middle name leaves two between first and last name.
    department.DefaultRadiologistName =
        rs.text(0, "FirstName") + QLatin1Char(' ') + rs.text(0, "MiddleName") + QLatin1Char(' ') + rs.text(0, "LastName");
}

void LoadMarkupSetup(const QString &revenueID)
{
    core::Department &department = core::state().department;
    // Set before the lookup, so a revenue code without a setup row ends with "2".
    department.RevenueCashBasis = QStringLiteral("2");
    const db::Recordset rs = core::db().call("radiology.Sp_RadioSetup", {QStringLiteral("1"), revenueID});
    if (rs.empty())
        return;
    department.RevenueCashBasis = rs.text(0, "CashBasis");
    department.RevenueMarkup = rs.text(0, "Markup");
}

} // namespace StoredProcs
