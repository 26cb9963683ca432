#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void password(db::Catalog &c)
{
    // The hospital's employees. OriginalDepartment is the home department: the imaging
    // departments whose DeptNum equals it are the employee's departments. PasswordHash holds
    // only a salted slow hash of the password; an employee without one cannot log in.
    c.table("password", "tbPasswordMain")
        .text("EmployeeID", 20).notNull()
        .text("LastName", 60)
        .text("FirstName", 60)
        .text("MiddleName", 60)
        .text("Initial", 10)
        .text("OriginalDepartment", 10)
        .text("PasswordHash", 200)
        // "Y" for a nuclear-medicine technologist, whom result entry looks up.
        .text("NucMedTech", 1)
        // "Y" for a radiographer (radiologic technologist), whom the film and result windows pick.
        .text("RadTech", 1)
        // "Y" for the quality-control staff, whom some sites name on a result.
        .text("QualityControl", 1)
        .text("Position", 60)
        .key({"EmployeeID"});

    // The right letters an employee holds in a department's programs ("A" administrator,
    // "S" supervisor), by the department code the log-in names ("IMG" for this program).
    c.table("password", "tbPasswordRights")
        .text("EmployeeID", 20).notNull()
        .text("DeptCode", 10).notNull()
        .text("RightCode", 5).notNull()
        .key({"EmployeeID", "DeptCode", "RightCode"});
}

} // namespace schema
