#include "database/procedures/WardProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

db::Params lineKey(const db::Arguments &in)
{
    return {{":idnum", in.text(0)}, {":item", in.text(1)}, {":revenue", in.text(2)}};
}

// In: admission number, item code, revenue code. Out: RequestDate of the patient's open ward
// request lines for the item, latest first.
db::Recordset Nurse_CheckExamStatus(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT RequestDate FROM station.tbNurseCommunicationFile "
                   "WHERE IDNum = :idnum AND ItemID = :item AND RevenueID = :revenue "
                   "AND COALESCE(RecordStatus, '') = '' ORDER BY RequestDate DESC, ID DESC",
                   lineKey(in));
}

// In: admission number, item code, revenue code. Out: processdate of the patient's lines for
// the item that a department took up today (the server's day), latest first.
db::Recordset Nurse_CheckExam_Posted(db::Connection &c, const db::Arguments &in)
{
    const QDate today = c.serverNow().date();
    db::Params params = lineKey(in);
    params.emplace_back(":from", QDateTime(today, QTime(0, 0)));
    params.emplace_back(":to", QDateTime(today.addDays(1), QTime(0, 0)));
    return c.query("SELECT ProcessDate AS processdate FROM station.tbNurseCommunicationFile "
                   "WHERE IDNum = :idnum AND ItemID = :item AND RevenueID = :revenue "
                   "AND ProcessDate >= :from AND ProcessDate < :to ORDER BY ProcessDate DESC, ID DESC",
                   params);
}

// The column that marks a request line cancelled ("C"): each section's request table spells it
// its own way.
QString cancelColumn(const db::Table &table)
{
    for (const char *name : {"swfin", "swmrk", "RequestStatus"})
        if (const db::Column *column = table.column(QLatin1String(name)))
            return column->name;
    return {};
}

// In: patient number, revenue code. Out: RequestNum of the patient's pending lines (no result
// yet, not cancelled) in the department's request table. No row when the department has none.
db::Recordset spRadio_PendingRequestPatient(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset department = c.query("SELECT RequestTableName FROM radiology.tbRadiologyRevenues "
                                             "WHERE RevenueID = :revenue",
                                             {{":revenue", in.text(1)}});
    const QString name = department.empty() ? QString() : department.text(0, "RequestTableName").trimmed();
    if (name.isEmpty())
        return {};
    const QString table = c.checkedTable(QStringLiteral("radiology.") + name);
    const db::Table &definition = *c.catalog().findTable(table);
    QString sql = QStringLiteral("SELECT RequestNum FROM %1 WHERE IDNum = :number AND COALESCE(Status, 'X') = 'X'").arg(table);
    const QString cancelled = cancelColumn(definition);
    if (!cancelled.isEmpty())
        sql += QStringLiteral(" AND COALESCE(%1, '') <> 'C'").arg(cancelled);
    db::Params params{{":number", in.text(0)}};
    // The table of the departments without one of their own holds every such department's lines.
    if (definition.column(QStringLiteral("RevenueID"))) {
        sql += QStringLiteral(" AND RevenueID = :revenue");
        params.emplace_back(":revenue", in.text(1));
    }
    return c.query(sql + QStringLiteral(" ORDER BY RequestNum"), params);
}

} // namespace

void registerWardProcedures(db::Catalog &catalog)
{
    catalog.procedure("station.Nurse_CheckExamStatus", Nurse_CheckExamStatus);
    catalog.procedure("station.Nurse_CheckExam_Posted", Nurse_CheckExam_Posted);
    catalog.procedure("radiology.spRadio_PendingRequestPatient", spRadio_PendingRequestPatient);
}

} // namespace procedures
