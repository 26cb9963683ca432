#include "database/procedures/RightsProcedures.h"

#include "database/procedures/LikePattern.h"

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

// Lists are saved only for an employee; a code that is none is refused, so nobody's rights are
// stored under a mistyped code.
void requireEmployee(db::Connection &c, const QString &employee)
{
    if (c.query("SELECT EmployeeID FROM password.tbPasswordMain WHERE EmployeeID = :employee", {{":employee", employee}})
            .empty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("There is no employee %1; nothing was saved.").arg(employee));
}

// Updates the employee's row, or makes it when he has none.
void saveRow(db::Connection &c, const QString &update, const QString &insert, const db::Params &params)
{
    db::Transaction tx(c);
    if (c.execute(update, params) == 0)
        c.execute(insert, params);
    tx.commit();
}

// In: employee code, rights list, section list, acting user. Out: no rows.
db::Recordset spRadio_SaveUserRights(db::Connection &c, const db::Arguments &in)
{
    const QString employee = in.text(0).trimmed();
    requireEmployee(c, employee);
    saveRow(c,
            "UPDATE radiology.tbRadioUserRights SET EmployeeRights = :rights, RadioSectionID = :sections, "
            "UpdatedBy = :by, UpdatedOn = :on WHERE EmployeeID = :employee",
            "INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID, UpdatedBy, UpdatedOn) "
            "VALUES (:employee, :rights, :sections, :by, :on)",
            {{":employee", employee}, {":rights", in.text(1)}, {":sections", in.text(2)}, {":by", in.text(3)},
             {":on", c.serverNow()}});
    return {};
}

// In: employee code, verification list, acting user. Out: no rows. The row is active from now on.
db::Recordset spRadio_SaveVerify(db::Connection &c, const db::Arguments &in)
{
    const QString employee = in.text(0).trimmed();
    requireEmployee(c, employee);
    saveRow(c,
            "UPDATE radiology.tbVerifyRights SET Access = :access, isActive = '1', UpdatedBy = :by, UpdatedOn = :on "
            "WHERE EmployeeId = :employee",
            "INSERT INTO radiology.tbVerifyRights (EmployeeId, Access, isActive, UpdatedBy, UpdatedOn) "
            "VALUES (:employee, :access, '1', :by, :on)",
            {{":employee", employee}, {":access", in.text(1)}, {":by", in.text(2)}, {":on", c.serverNow()}});
    return {};
}

// In: search text. Out: ItemID, Description, Status of the rights catalogue's entries whose code
// or description holds the trimmed text (every entry for none), by code as a number.
db::Recordset spRadio_SearchProgramAccess(db::Connection &c, const db::Arguments &in)
{
    const QString inside = QLatin1Char('%') + likeLiteral(in.text(0).trimmed()) + QLatin1Char('%');
    return c.query("SELECT ItemID, Description, Status FROM radiology.tbRolecheckSettings "
                   "WHERE UPPER(CAST(ItemID AS TEXT)) LIKE UPPER(:inside) ESCAPE '\\' "
                   "OR UPPER(CAST(COALESCE(Description, '') AS TEXT)) LIKE UPPER(:inside) ESCAPE '\\' "
                   "ORDER BY CAST(CAST(ItemID AS TEXT) AS INTEGER), ItemID",
                   {{":inside", inside}});
}

// In: mode ("A" adds under the next code, "B" updates the given code), code, description,
// status. Out: ItemID, the code written. The next code is taken in the insert itself, and the
// code is the table's key, so two workstations adding at once never share one.
db::Recordset spRadio_SaveProgramSettings(db::Connection &c, const db::Arguments &in)
{
    const db::Params entry{{":description", in.text(2)}, {":status", in.text(3)}};
    if (in.text(0) == QLatin1String("B")) {
        const QString code = in.text(1).trimmed();
        db::Params update = entry;
        update.push_back({":code", code});
        if (c.execute("UPDATE radiology.tbRolecheckSettings SET Description = :description, Status = :status "
                      "WHERE ItemID = :code",
                      update)
            == 0)
            throw db::Error(db::Error::Kind::Sql,
                            QStringLiteral("There is no program setting %1; nothing was saved.").arg(code));
        return db::Recordset({QStringLiteral("ItemID")}, {{code}});
    }
    return c.query("INSERT INTO radiology.tbRolecheckSettings (ItemID, Description, Status) "
                   "SELECT CAST(COALESCE(MAX(CAST(CAST(ItemID AS TEXT) AS INTEGER)), 0) + 1 AS TEXT), :description, :status "
                   "FROM radiology.tbRolecheckSettings RETURNING ItemID",
                   entry);
}

} // namespace

void registerRightsProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_GetSavedUserRights", spRadio_GetSavedUserRights);
    catalog.procedure("radiology.spRadio_SaveUserRights", spRadio_SaveUserRights);
    catalog.procedure("radiology.spRadio_SaveVerify", spRadio_SaveVerify);
    catalog.procedure("radiology.spRadio_SearchProgramAccess", spRadio_SearchProgramAccess);
    catalog.procedure("radiology.spRadio_SaveProgramSettings", spRadio_SaveProgramSettings);
}

} // namespace procedures
