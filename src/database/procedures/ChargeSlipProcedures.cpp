#include "database/procedures/ChargeSlipProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: revenue code, number, user. Records the number for the department unless a charge or an
// earlier entry already uses it. Out: Saved, 1 when recorded, 0 when refused. One statement
// tests and records, so of two workstations saving one number only one gets it.
db::Recordset spRadio_InsertUpdateChargeSlip(db::Connection &c, const db::Arguments &in)
{
    const int saved = c.execute(
        "INSERT INTO radiology.tbChargeSlipNumber (RefNum, RevenueID, UserID, EntryDate) "
        "SELECT :number, :revenue, :user, :now WHERE NOT EXISTS "
        "(SELECT 1 FROM billing.tbPatientCharges WHERE RefNum = :number) ON CONFLICT (RefNum) DO NOTHING",
        {{":number", in.text(1).trimmed()}, {":revenue", in.text(0)}, {":user", in.text(2)}, {":now", c.serverNow()}});
    return db::Recordset({QStringLiteral("Saved")}, {{saved > 0 ? 1 : 0}});
}

// In: request number, revenue code. Out: the department's request lines saved under the
// request's charge slip: RequestNum, ItemID, Description, TransDate and an empty tick column.
db::Recordset spRadio_GetPatientExamsbyBatch(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT l.RequestNum, l.ItemID, l.Description, l.TransDate, '' AS Tick "
                   "FROM radiology.tbRadiologyRequests l WHERE l.RevenueID = :revenue AND l.RefNum = "
                   "(SELECT b.RefNum FROM radiology.tbRadiologyRequests b WHERE b.RequestNum = :request "
                   "AND b.RevenueID = :revenue AND COALESCE(b.RefNum, '') <> '' LIMIT 1) "
                   "ORDER BY l.TransDate, l.RequestNum",
                   {{":request", in.text(0).trimmed()}, {":revenue", in.text(1)}});
}

} // namespace

void registerChargeSlipProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_InsertUpdateChargeSlip", spRadio_InsertUpdateChargeSlip);
    catalog.procedure("radiology.spRadio_GetPatientExamsbyBatch", spRadio_GetPatientExamsbyBatch);
}

} // namespace procedures
