#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void insertRow(db::Connection &c, const QString &table, const Row &row)
{
    QStringList columns;
    QStringList values;
    db::Params params;
    for (const auto &[column, value] : row) {
        columns << column;
        values << QStringLiteral(":p%1").arg(params.size());
        params.emplace_back(values.back(), value);
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(c.checkedTable(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
              params);
}

void copyPatientNames(db::Connection &c, const QString &table, const QString &hospNum, const QString &request)
{
    c.execute(QStringLiteral("UPDATE %1 SET LastName = (SELECT m.LastName FROM patient_data.tbMaster m WHERE "
                             "m.HospNum = :hospNum), FirstName = (SELECT m.FirstName FROM patient_data.tbMaster m "
                             "WHERE m.HospNum = :hospNum), MiddleName = (SELECT m.MiddleName FROM "
                             "patient_data.tbMaster m WHERE m.HospNum = :hospNum) WHERE RequestNum = :request")
                  .arg(c.checkedTable(table)),
              {{":hospNum", hospNum}, {":request", request}});
}

} // namespace demo
