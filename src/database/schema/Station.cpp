#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// What the nursing stations send: one row per requested item. RecordStatus is empty while the
// line is open; ProcessDate is stamped when a department takes the line up.
static void wardRequests(db::Catalog &c)
{
    c.table("station", "tbNurseCommunicationFile")
        .identity("ID")
        .text("RequestNum", 20)
        .text("IDNum", 20)
        .text("ItemID", 20)
        .text("RevenueID", 10)
        .text("RecordStatus", 1).defaultsTo(QStringLiteral(""))
        .money("Amount")
        .dateTime("RequestDate")
        .dateTime("ProcessDate")
        .text("Stat", 1)
        .text("StationID", 10)
        .text("Remarks", 500)
        .text("Reason", 500)
        .text("Revoke_UserID", 20)
        .index({"IDNum", "ItemID", "RevenueID"});

    c.table("station", "tbNurseDischargeNotice")
        .text("IDNum", 20).notNull()
        .dateTime("NoticeDate")
        .key({"IDNum"});
}

void station(db::Catalog &c)
{
    wardRequests(c);
}

} // namespace schema
