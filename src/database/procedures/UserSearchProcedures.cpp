#include "database/procedures/UserSearchProcedures.h"
#include "database/procedures/LikePattern.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: department (revenue code), search text. Out: "Employee Code", "Employee Name" ("Last,
// First Middle"), "Position" (named for the grids that show them) of the employees whose home department is the department's DeptNum, as
// the user's department list joins them, whose code starts with the text or whose name holds
// it; by name, then code.
db::Recordset spRadio_SearcRadioUsers(db::Connection &c, const db::Arguments &in)
{
    const QString text = likeLiteral(in.text(1));
    return c.query("SELECT e.EmployeeID AS \"Employee Code\", "
                   "TRIM(CAST(COALESCE(e.LastName, '') AS TEXT) || ', ' || CAST(COALESCE(e.FirstName, '') AS TEXT) "
                   "|| ' ' || CAST(COALESCE(e.MiddleName, '') AS TEXT)) AS \"Employee Name\", "
                   "e.Position AS \"Position\" "
                   "FROM password.tbPasswordMain e "
                   "JOIN radiology.tbRadiologyRevenues r ON r.DeptNum = e.OriginalDepartment "
                   "WHERE r.RevenueID = :department "
                   "AND (UPPER(CAST(e.EmployeeID AS TEXT)) LIKE UPPER(:prefix) ESCAPE '\\' "
                   "OR UPPER(CAST(COALESCE(e.LastName, '') AS TEXT) || ', ' || CAST(COALESCE(e.FirstName, '') AS TEXT) "
                   "|| ' ' || CAST(COALESCE(e.MiddleName, '') AS TEXT)) LIKE UPPER(:inside) ESCAPE '\\') "
                   "ORDER BY 2, 1",
                   {{":department", in.text(0).trimmed()}, {":prefix", text + QLatin1Char('%')},
                    {":inside", QLatin1Char('%') + text + QLatin1Char('%')}});
}

} // namespace

void registerUserSearchProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearcRadioUsers", spRadio_SearcRadioUsers);
}

} // namespace procedures
