#include "database/procedures/LoginProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace procedures {

namespace {

// A time stamp as the client writes it (the fixed general date form), or as the database layer
// hands dates over; empty text is no time at all.
QVariant stamp(const db::Arguments &in, int i)
{
    const QString text = in.text(i).trimmed();
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    if (const auto written = rt::ToDate(text))
        return *written;
    return in.dateTime(i);
}

// In: log sequence (not used), employee code, remarks, log-in time, log-out time (empty: still
// logged in). Out: one row, LogSequence, the new row's number. The database numbers the row, so
// two workstations logging in at the same moment never share a number.
db::Recordset SP_Radiology_UserLogin(db::Connection &c, const db::Arguments &in)
{
    return c.query("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, Remarks, LogInDate, LogOutDate) "
                   "VALUES (:employee, :remarks, :login, :logout) RETURNING LogSequence",
                   {{":employee", in.text(1)}, {":remarks", in.text(2)}, {":login", stamp(in, 3)},
                    {":logout", stamp(in, 4)}});
}

// In: action, workstation name, then for action '1' the result-entry, charging and
// previous-results flags ("1" or "0"). Action '2' returns the workstation's row (ResultEntry,
// Charging, PrevResults), none when it has none; action '1' registers the three flags.
db::Recordset Sp_RadioAccess(db::Connection &c, const db::Arguments &in)
{
    const QString workstation = in.text(1);
    if (in.text(0).trimmed() == QLatin1String("2"))
        return c.query("SELECT ResultEntry, Charging, PrevResults FROM radiology.tbRadioWorkstationAccess "
                       "WHERE WorkstationName = :workstation",
                       {{":workstation", workstation}});
    if (in.text(0).trimmed() != QLatin1String("1"))
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("Sp_RadioAccess: unknown action '%1'.").arg(in.text(0)));
    const db::Params flags{{":workstation", workstation},
                           {":result", in.text(2)},
                           {":charging", in.text(3)},
                           {":previous", in.text(4)}};
    db::Transaction tx(c);
    if (c.execute("UPDATE radiology.tbRadioWorkstationAccess SET ResultEntry = :result, Charging = :charging, "
                  "PrevResults = :previous WHERE WorkstationName = :workstation",
                  flags) == 0)
        c.execute("INSERT INTO radiology.tbRadioWorkstationAccess (WorkstationName, ResultEntry, Charging, PrevResults) "
                  "VALUES (:workstation, :result, :charging, :previous)",
                  flags);
    tx.commit();
    return {};
}

} // namespace

void registerLoginProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.SP_Radiology_UserLogin", SP_Radiology_UserLogin);
    catalog.procedure("radiology.Sp_RadioAccess", Sp_RadioAccess);
}

} // namespace procedures
