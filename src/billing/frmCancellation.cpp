#include "billing/frmCancellation.h"
#include "core/State.h"

#include "platform/db/Connection.h"

bool frmCancellation::CheckDeptCodeisSet(const QString &revenueID) const
{
    const db::Recordset rs = core::db().query("SELECT COALESCE(DepartmentCode, '') AS DepartmentCode, RevenueID "
                                              "FROM build_file.tbCoRevenueCode WHERE RevenueID = :revenue",
                                              {{":revenue", revenueID}});
    return !rs.empty() && rs.text(0, "DepartmentCode").trimmed().isEmpty();
}

bool frmCancellation::CanCancelBilled(const QString &idNum) const
{
    const db::Recordset rs = core::db().query("SELECT COALESCE(radiology.fn_LabCanCancelBilled(:idnum), '') AS CancelBilled",
                                              {{":idnum", idNum}});
    return !rs.empty() && rs.text(0, "CancelBilled").trimmed() == QLatin1String("Y");
}
