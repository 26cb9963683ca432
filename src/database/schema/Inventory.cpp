#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// Supply items, their stock locations and the socialized selling prices by room class.
static void supplies(db::Catalog &c)
{
    c.table("inventory", "tbInvMaster")
        .text("ItemID", 20).notNull()
        .text("ItemName", 200)
        .text("Unrestricted", 1)
        .money("SellingPriceIn")
        .money("SellingPriceOut")
        .integer("Active").defaultsTo(1)    // 0: no longer requested or issued
        .key({"ItemID"});

    c.table("inventory", "tbInvent")
        .text("LocationID", 10).notNull()
        .text("ItemID", 20).notNull()
        .real("OnHand")
        .key({"LocationID", "ItemID"});

    c.table("inventory", "tbInvSocialize")
        .text("LocationID", 10).notNull()
        .text("ItemID", 20).notNull()
        .text("RoomClassID", 1).notNull()
        .money("SellingPriceIn")
        .money("SellingPriceOut")
        .key({"LocationID", "ItemID", "RoomClassID"});
}

// Stock locations, each with the inventory it keeps (pharmacy, central supply).
static void locations(db::Catalog &c)
{
    c.table("inventory", "tbInvLocation")
        .text("LocationID", 10).notNull()
        .text("LocationName", 100)
        .text("InventoryType", 10)
        .key({"LocationID"});
}

// The inventory system's switches (IDKey '89' links the department to the stock), and the
// stock-card lines the department posts: one per item issued to or returned by a patient.
static void links(db::Catalog &c)
{
    c.table("inventory", "tbInvSwitch")
        .text("IDKey", 10).notNull()
        .text("KeyValue", 20)
        .key({"IDKey"});

    // PostType is "PRN" for the department's postings; InventoryType the kind of stock ("CS"
    // supplies, "PH" medicines). SourceTag is empty for out-patient lines, "*" for PRN lines and
    // the revenue code for supply-request lines; PatientType is "O" for out-patient lines.
    c.table("inventory", "tbInvStockCard")
        .identity("StockCardID")
        .text("HospNum", 20)
        .text("IDNum", 20)
        .text("ItemID", 20)
        .dateTime("TransDate")
        .text("RefNum", 30)
        .real("Quantity")
        .money("Amount")
        .text("UserID", 20)
        .text("PostType", 10)
        .text("RequestedBy", 20)
        .text("LocationID", 10)
        .text("RoomID", 10)
        .text("InventoryType", 10)
        .text("SourceTag", 10)
        .text("RequestNum", 30)
        .text("PatientType", 10)
        .text("ExtraValue", 30)
        .index({"IDNum", "ItemID"})
        .index({"RefNum"});
}

void inventory(db::Catalog &c)
{
    supplies(c);
    locations(c);
    links(c);
}

} // namespace schema
