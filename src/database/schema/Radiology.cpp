#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void radiology(db::Catalog &c)
{
    // One row per log-in; the user-action log grows in Remarks while LogOutDate is empty.
    c.table("radiology", "tbRadiology_UserLogin")
        .identity("LogSequence")
        .text("EmployeeID", 20)
        .text("Remarks")
        .dateTime("LogInDate")
        .dateTime("LogOutDate")
        .index({"EmployeeID", "LogOutDate"});
}

} // namespace schema
