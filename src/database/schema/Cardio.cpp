#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void cardio(db::Catalog &c)
{
    // Request lines of the cardiology department, as the shared request-item save records them.
    c.table("cardio", "tbHrtRequestItems")
        .identity("LineID")
        .text("RequestNum", 30)
        .text("RevenueID", 10)
        .dateTime("TransDate")
        .text("HospNum", 20)
        .text("IDNum", 20)
        .text("LocationID", 10)
        .text("ItemID", 20)
        .real("Quantity")
        .money("Amount")
        .text("RoomID", 10)
        .text("OtherValue", 60)
        .text("NurseRequestNum", 30)
        .text("DoctorCode", 20)
        .index({"RequestNum"});
}

} // namespace schema
