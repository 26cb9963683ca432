#include "database/procedures/ResultPrintProcedures.h"

#include "platform/db/Arguments.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: mode ('0' preview, '1' print), revenue code, request number. Out: the page layout row of
// the mode for the revenue code, else the mode's default row (empty revenue code); no row when
// neither exists. The request number does not choose: every request of a department is laid
// out alike.
db::Recordset spRadio_PrintResultAlignment(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT * FROM radiology.tbPrintResultAlignment WHERE Mode = :mode "
                   "AND (RevenueID = :revenue OR COALESCE(RevenueID, '') = '') "
                   "ORDER BY CASE WHEN COALESCE(RevenueID, '') = '' THEN 1 ELSE 0 END, ID LIMIT 1",
                   {{":mode", in.text(0).trimmed()}, {":revenue", in.text(1).trimmed()}});
}

} // namespace

void registerResultPrintProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_PrintResultAlignment", spRadio_PrintResultAlignment);
}

} // namespace procedures
