#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// The items the suppliers leave on consignment, which the inventory reports list apart: the
// department's list and the catheterisation laboratory's, each kept by item code.
void consignmentLists(db::Catalog &c)
{
    c.table("radiology", "tbInvConsignList")
        .text("ItemCode", 20).notNull()
        .text("Description", 200)
        .key({"ItemCode"});
    c.table("radiology", "tbInvCathLabConsignList")
        .text("ItemCode", 20).notNull()
        .text("Supplier", 100)
        .text("Userid", 20)
        .key({"ItemCode"});
}

} // namespace schema
