/*
 * Fetches every row the procedure returns and compares RefNum here; one match means taken, an
 * empty result means free.
 */
#include "requests/shared/ChargeSlipCheck.h"

#include "core/State.h"
#include "platform/db/Connection.h"

bool chargeSlipAvailable(const QString &number)
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_CheckCSlip"));
    for (int row = 0; row < rs.count(); ++row)
        if (rs.text(row, "RefNum") == number.trimmed())
            return false;
    return true;
}
