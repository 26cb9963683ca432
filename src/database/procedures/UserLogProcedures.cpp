#include "database/procedures/UserLogProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace procedures {

namespace {

// The start of a day typed in a date box; a text that is no date is refused with its name.
QDateTime dayStart(const QString &text, const char *which)
{
    const auto date = rt::ToDate(text.trimmed());
    if (!date)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("sp_Radiology_Search_User: the %1 date \"%2\" is not a date.").arg(QLatin1String(which), text));
    return QDateTime(date->date(), QTime(0, 0));
}

bool isCommunication(const QString &department)
{
    const QString d = department.trimmed();
    return d.compare(QLatin1String("COMMU_MOD"), Qt::CaseInsensitive) == 0
           || d.compare(QLatin1String("COMMU"), Qt::CaseInsensitive) == 0;
}

// In: mode, user ID (the beginning of it; empty for every user), start date, end date (texts
// "mm/dd/yyyy"), the key of one listed row (mode '2'), department: a revenue code for the users
// of that department, empty for all, 'COMMU_MOD' (or 'COMMU') for the communication module.
// Modes: '1' the rows whose day lies in the date range, '2' the one row of that key in the
// range, '3' every row of the user whatever its date.
// Out, one row per log-in: LogKey (user ID, "-" and the log-in number), UserID, UserName
// ("Last, First"), LoginDate, LogoutDate, Activities (the action phrases). The communication
// module lists the per-request log lines instead: LogKey, UserID, RequestNum, UserName, LoginDate
// (the line's time), Activities. Rows come in time order.
db::Recordset sp_Radiology_Search_User(db::Connection &c, const db::Arguments &in)
{
    const QString mode = in.text(0).trimmed();
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("sp_Radiology_Search_User: unknown mode '%1'.").arg(mode));
    const QString user = in.text(1).trimmed();
    const QString department = in.text(5).trimmed();
    const bool communication = isCommunication(department);

    const QString stamp = communication ? QStringLiteral("l.LogDate") : QStringLiteral("l.LogInDate");
    const QString number = communication ? QStringLiteral("l.LogID") : QStringLiteral("l.LogSequence");
    QStringList where{QStringLiteral("1 = 1")};
    db::Params params;
    if (!user.isEmpty()) {
        where << QStringLiteral("UPPER(SUBSTR(l.EmployeeID, 1, :length)) = UPPER(:user)");
        params.emplace_back(":length", int(user.length()));
        params.emplace_back(":user", user);
    }
    if (mode != QLatin1String("3")) {
        where << stamp + QLatin1String(" >= :from AND ") + stamp + QLatin1String(" < :to");
        params.emplace_back(":from", dayStart(in.text(2), "start"));
        params.emplace_back(":to", dayStart(in.text(3), "end").addDays(1));
    }
    if (mode == QLatin1String("2")) {
        // The key ends with the row's number after its last "-".
        const QString key = in.text(4).trimmed();
        bool ok = false;
        const qint64 row = key.mid(key.lastIndexOf(QLatin1Char('-')) + 1).toLongLong(&ok);
        where << number + QLatin1String(" = :row");
        params.emplace_back(":row", ok ? row : qint64(-1));
    }
    if (!communication && !department.isEmpty()) {
        where << QStringLiteral("l.EmployeeID IN (SELECT p.EmployeeID FROM password.tbPasswordMain p "
                                "JOIN radiology.tbRadiologyRevenues r ON r.DeptNum = p.OriginalDepartment "
                                "WHERE r.RevenueID = :revenue)");
        params.emplace_back(":revenue", department);
    }

    const QString name = QStringLiteral("COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '')");
    const QString key = QStringLiteral("l.EmployeeID || '-' || CAST(%1 AS TEXT)").arg(number);
    const QString select =
        communication
            ? QStringLiteral("SELECT %1 AS LogKey, l.EmployeeID AS UserID, l.RequestNum, %2 AS UserName, "
                             "l.LogDate AS LoginDate, COALESCE(l.Remarks, '') AS Activities FROM radiology.tbRadioLogRemarks l ")
                  .arg(key, name)
            : QStringLiteral("SELECT %1 AS LogKey, l.EmployeeID AS UserID, %2 AS UserName, l.LogInDate AS LoginDate, "
                             "l.LogOutDate AS LogoutDate, COALESCE(l.Remarks, '') AS Activities "
                             "FROM radiology.tbRadiology_UserLogin l ")
                  .arg(key, name);
    return c.query(select + QLatin1String("LEFT JOIN password.tbPasswordMain p ON p.EmployeeID = l.EmployeeID WHERE ")
                       + where.join(QLatin1String(" AND ")) + QLatin1String(" ORDER BY ") + stamp + QLatin1String(", ")
                       + number,
                   params);
}

} // namespace

void registerUserLogProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.sp_Radiology_Search_User", sp_Radiology_Search_User);
}

} // namespace procedures
