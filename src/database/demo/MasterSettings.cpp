#include "database/demo/MasterSettings.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void masterSettings(db::Connection &c)
{
    // A plain cranial CT is read within two hours, or four when the case is complicated.
    insertRow(c, "radiology.tbBuildTAT",
              {{"itemid", "CT001"}, {"revenueid", "CT"}, {"InHours", 4}, {"InMinutes", 0}, {"OutHours", 2},
               {"OutMinutes", 0}, {"Active", "1"}, {"UserID", "1001"}});
    // Bone densitometry is billed by the hospital but has no imaging department of its own yet.
    insertRow(c, "build_file.tbCoRevenueCode",
              {{"RevenueID", "BD"}, {"ItemName", "BONE DENSITOMETRY"}, {"RecordStatus", "A"},
               {"risactive", "1"}, {"WithItems", "0"}, {"AccountCode", "4010-BD"}, {"GroupCode", "RAD"},
               {"SearchInventory", "0"}, {"CashCommunication", "1"}});
}

} // namespace demo
