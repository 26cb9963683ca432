/*
 * Keeps a default doctor per department, found by revenue code. Both read and save settle on the
 * department's row with the lowest ID, so a read after a save returns what was written. The last
 * two functions use no database and only shape the texts of a saved doctor.
 */
#include "masters/DefaultRadiologist.h"

#include "core/AuditLog.h"
#include "platform/db/Connection.h"

namespace defaultradiologist {

std::optional<Doctor> read(db::Connection &c, const QString &revenueId)
{
    const db::Recordset rs = c.query("SELECT Code, LastName, FirstName, MiddleName "
                                     "FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = :revenue "
                                     "ORDER BY ID LIMIT 1",
                                     {{":revenue", revenueId}});
    if (rs.empty())
        return std::nullopt;
    return Doctor{rs.text(0, "Code"), rs.text(0, "LastName"), rs.text(0, "FirstName"), rs.text(0, "MiddleName")};
}

records::Record record(const QString &revenueId)
{
    // Covers every row of the department, not just the one that read returns.
    return {QStringLiteral("the default radiologist of %1").arg(revenueId),
            {{QStringLiteral("radiology.tbRadDefaultRadiologist"), QStringLiteral("RevenueID = :revenue"),
              {{":revenue", revenueId}}}}};
}

void save(db::Connection &c, const QString &revenueId, const Doctor &doctor, const audit::Actor &actor)
{
    const db::Params values{{":revenue", revenueId},
                            {":code", doctor.code},
                            {":last", doctor.lastName},
                            {":first", doctor.firstName},
                            {":middle", doctor.middleName}};
    db::Transaction tx(c);
    // With rows 4 and 9 for one department, row 4 is changed and row 9 stays as it was. Without a
    // row MIN(ID) is null, the comparison matches nothing and the count is 0.
    const int changed =
        c.execute("UPDATE radiology.tbRadDefaultRadiologist "
                  "SET Code = :code, LastName = :last, FirstName = :first, MiddleName = :middle "
                  "WHERE ID = (SELECT MIN(ID) FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = :revenue)",
                  values);
    // The count has to tell matched rows, not altered values; otherwise saving the same doctor
    // twice would insert a second row.
    if (changed == 0)
        c.execute("INSERT INTO radiology.tbRadDefaultRadiologist (RevenueID, Code, LastName, FirstName, MiddleName) "
                  "VALUES (:revenue, :code, :last, :first, :middle)",
                  values);
    audit::write(c, actor, audit::saveDefaultRadiologist());
    tx.commit();
}

QString savedCode(const Doctor &doctor)
{
    return doctor.code.trimmed();
}

QString savedName(const Doctor &doctor)
{
    // The blank is added even when a name is empty: "Ana" without a last name gives "Ana " with
    // the blank at its end.
    return doctor.firstName.trimmed() + QLatin1Char(' ') + doctor.lastName.trimmed();
}

} // namespace defaultradiologist
