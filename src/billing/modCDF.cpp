/*
 * Answers by whether the stored procedure returns a row for the visit; the row's contents are not
 * read.
 */
#include "billing/modCDF.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace modCDF {

bool CheckCompanyAccount(const QString &idNum)
{
    return !core::db().call(QStringLiteral("billing.sp_Kevo_CheckCompany"), {idNum}).empty();
}

} // namespace modCDF
