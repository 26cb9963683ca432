#include "database/procedures/ResultStateProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: request number, the department's Gtype. Out: the stored result of the request in that
// department, when there is one: RequestNum, RevenueID, VerifyByID (empty or NULL until it is
// verified), verifydate.
db::Recordset spRadio_IsResultVerified(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT r.RequestNum, r.RevenueID, r.VerifyByID, r.verifydate FROM radiology.tbRadiologyResults r "
                   "INNER JOIN radiology.tbRadiologyRevenues d ON d.RevenueID = r.RevenueID "
                   "WHERE r.RequestNum = :request AND d.Gtype = :gtype ORDER BY r.RevenueID",
                   {{":request", in.text(0)}, {":gtype", in.integer(1)}});
}

} // namespace

void registerResultStateProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_IsResultVerified", spRadio_IsResultVerified);
}

} // namespace procedures
