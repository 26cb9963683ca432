#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// Every charge posted to a patient's account, one row per item; a cancellation posts the same
// item again with a negative amount.
static void charges(db::Catalog &c)
{
    c.table("billing", "tbPatientCharges")
        .identity("ChargeID")
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .real("Quantity")
        .money("Amount")
        .text("RefNum", 30)
        .dateTime("DateCharge")
        .text("UserID", 20)
        .index({"IDNum", "RevenueID", "ItemID"});
}

void billing(db::Catalog &c)
{
    charges(c);
}

} // namespace schema
