#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// Charges paid ahead (an industrial or company package): one row per item of a charge slip.
// PrintStatus turns 1 once the department recognised the line and printed its request form.
void prepaid(db::Catalog &c)
{
    c.table("prepaid", "tbPrepaidCharges")
        .identity("ID")
        .text("ChargeSlip", 20).notNull()
        .text("RevenueID", 10).notNull()
        .text("HospNum", 20)
        .text("IDNum", 20)
        .text("ItemID", 20)
        .text("Description", 200)
        .dateTime("RequestDate")
        .integer("PrintStatus").defaultsTo(0)
        .index({"RevenueID", "ChargeSlip"});
}

} // namespace schema
