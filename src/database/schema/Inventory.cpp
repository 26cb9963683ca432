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
        .key({"ItemID"});

    c.table("inventory", "tbInvent")
        .text("LocationID", 10).notNull()
        .text("ItemID", 20).notNull()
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

void inventory(db::Catalog &c)
{
    supplies(c);
    locations(c);
    // Switches of the inventory system by key; key '89' links supplies to the stock.
    c.table("inventory", "tbInvSwitch")
        .text("IDKey", 10).notNull()
        .text("KeyValue", 10)
        .key({"IDKey"});
}

} // namespace schema
