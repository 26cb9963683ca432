#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"
#include "core/State.h"

#include "platform/db/Connection.h"

namespace {

// The exact search of a request number: mode '0'.
db::Recordset searchExact(const QString &procedure, const QString &revenueID, const QString &requestNum)
{
    return core::db().call(procedure, {QStringLiteral("0"), revenueID, requestNum});
}

} // namespace

bool clsRequestSearch::Validate(const QString &criteria)
{
    const QString procedure = CancelMode ? QStringLiteral("radiology.spRadio_SearchRequestCancel_New")
                                         : QStringLiteral("radiology.spRadio_SearchRequest");
    db::Recordset rs = searchExact(procedure, RevenueID, criteria);
    if (rs.empty()) {
        auto &dialog = ui::form<frmSearchRequest>();
        dialog.CancelMode = CancelMode;
        dialog.FormTitle = CancelMode ? QStringLiteral("Request Cancellation") : QStringLiteral("Request for Result Entry");
        dialog.Criteria = criteria;
        dialog.SP = procedure;
        dialog.RevenueID = RevenueID;
        ui::showModal(dialog);
        if (!dialog.Valid)
            return false;
        // A department chosen inside the dialog is searched again; otherwise the object's own.
        const QString revenue = dialog.strRevenueID.isEmpty() ? RevenueID : dialog.strRevenueID;
        rs = searchExact(procedure, revenue, dialog.ResultCode);
    }

    RequestNum.clear();
    if (!rs.empty()) {
        RequestNum = rs.text(0, "RequestNum");
        RefNum = rs.text(0, "RefNum");
        HospNum = rs.text(0, "HospNum");
        IdNum = rs.text(0, "IdNum");
    }
    return true;
}
