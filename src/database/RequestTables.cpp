/*
 * Finds the tables a department's requests and results live in, and draws request numbers. A
 * lookup by revenue code reads one column of the department row and hands it to namedTable, which
 * qualifies it and has the connection check it. The two functions for request lines then put the
 * view of every section in place of an empty name.
 */
#include "database/RequestTables.h"

#include "platform/db/Connection.h"

#include <optional>

namespace database {

namespace {

// A bound parameter cannot stand for a column, so the name is spliced into the SQL text; callers
// must pass a literal.
QString departmentTable(db::Connection &connection, const QString &revenueId, const char *column, bool optional)
{
    // The column name is one of ours, never a value.
    const db::Recordset rs = connection.query(QStringLiteral("SELECT %1 AS TableName FROM radiology.tbRadiologyRevenues "
                                                             "WHERE RevenueID = :revenue")
                                                  .arg(QLatin1String(column)),
                                              {{":revenue", revenueId}});
    return rs.empty() ? QString() : namedTable(connection, rs.text(0, "TableName"), optional);
}

QString orEverySection(const QString &own)
{
    return own.isEmpty() ? QStringLiteral("radiology.tbRadiologyRequests") : own;
}

} // namespace

QString namedTable(const db::Connection &connection, const QString &name, bool optional)
{
    // A blank name that is not optional goes on to the check as a bare "radiology.", while "
    // tbXRRequest " becomes "radiology.tbXRRequest".
    if (optional && name.trimmed().isEmpty())
        return {};
    return connection.checkedTable(QLatin1String("radiology.") + name.trimmed());
}

QString requestLinesTable(const db::Connection &connection, const QString &name)
{
    return orEverySection(namedTable(connection, name, true));
}

QString departmentLinesTable(db::Connection &connection, const QString &revenueId)
{
    return orEverySection(departmentTable(connection, revenueId, "RequestTableName", true));
}

QString requestTable(db::Connection &connection, const QString &revenueId)
{
    return departmentTable(connection, revenueId, "RequestTableName", false);
}

QString resultTable(db::Connection &connection, const QString &revenueId)
{
    return departmentTable(connection, revenueId, "resultTableName", true);
}

QString takeRequestNumber(db::Connection &connection)
{
    // The condition holds the advance to the lowest ID, so other rows in the table leave the
    // sequence alone.
    const std::optional<qint64> counter =
        connection.takeCounter(QStringLiteral("radiology.tbRequestNumCounter"), QStringLiteral("RequestNum"),
                               QStringLiteral("ID = (SELECT MIN(ID) FROM radiology.tbRequestNumCounter)"));
    if (!counter)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("The request-number counter has no row."));
    return QString::number(*counter);
}

} // namespace database
