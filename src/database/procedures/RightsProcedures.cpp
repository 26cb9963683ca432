#include "database/procedures/RightsProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: employee code. Out: no rows. Replaces the employee's rows of tbRadioDumpUserRights with one
// row per piece of his saved rights list (|1|4|35 gives 1, 4 and 35), each piece as it stands;
// the empty pieces around the bars are not rights. An employee without a saved row gets none.
// The employee's old rows go first, so a load never sees another load's rows twice.
db::Recordset spRadio_GetSavedUserRights(db::Connection &c, const db::Arguments &in)
{
    const db::Params employee{{":employee", in.text(0)}};
    db::Transaction tx(c);
    c.execute("DELETE FROM radiology.tbRadioDumpUserRights WHERE EmployeeID = :employee", employee);
    const db::Recordset saved =
        c.query("SELECT EmployeeRights FROM radiology.tbRadioUserRights WHERE EmployeeID = :employee", employee);
    const QString list = saved.empty() ? QString() : saved.text(0, "EmployeeRights");
    for (const QString &piece : list.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        c.execute("INSERT INTO radiology.tbRadioDumpUserRights (EmployeeID, RightsID) VALUES (:employee, :right)",
                  {{":employee", in.text(0)}, {":right", piece}});
    tx.commit();
    return {};
}

} // namespace

void registerRightsProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_GetSavedUserRights", spRadio_GetSavedUserRights);
}

} // namespace procedures
