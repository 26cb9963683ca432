#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void clinicalArea(db::Catalog &c)
{
    // One site numbers charge slips per revenue code, in-patients and out-patients apart.
    c.table("clinical_area", "tbchargeslipsetup")
        .text("Revenueid", 10).notNull()
        .integer("IPDSlip").counter()
        .integer("OPDSlip").counter()
        .key({"Revenueid"});
}

} // namespace schema
