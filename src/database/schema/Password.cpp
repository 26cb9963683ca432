#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// The hospital's employees; OriginalDepartment is the employee's home department ("IMG" for
// the imaging department).
static void employees(db::Catalog &c)
{
    c.table("password", "tbPasswordMain")
        .text("EmployeeID", 20).notNull()
        .text("LastName", 60)
        .text("FirstName", 60)
        .text("MiddleName", 60)
        .text("OriginalDepartment", 10)
        .key({"EmployeeID"});
}

void password(db::Catalog &c)
{
    employees(c);
}

} // namespace schema
