#include "database/RequestTables.h"

#include "platform/db/Connection.h"

namespace database {

QString requestTable(db::Connection &connection, const QString &revenueId)
{
    const db::Recordset rs = connection.query("SELECT RequestTableName FROM radiology.tbRadiologyRevenues "
                                              "WHERE RevenueID = :revenue",
                                              {{":revenue", revenueId}});
    if (rs.empty())
        return {};
    return connection.checkedTable(QLatin1String("radiology.") + rs.text(0, "RequestTableName").trimmed());
}

} // namespace database
