#include "database/procedures/WardProcedures.h"

#include "database/ChargeLimits.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

db::Params lineKey(const db::Arguments &in)
{
    return {{":idnum", in.text(0)}, {":item", in.text(1)}, {":revenue", in.text(2)}};
}

// In: admission number, item code, revenue code. Out: RequestDate of the patient's open ward
// request lines for the item, latest first. Medicines ("PH") and supplies ("CS") the department
// requested itself wait in the log book, so they count as requested too.
db::Recordset Nurse_CheckExamStatus(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT RequestDate FROM ("
                   "SELECT RequestDate, ID, 0 AS Book FROM station.tbNurseCommunicationFile "
                   "WHERE IDNum = :idnum AND ItemID = :item AND RevenueID = :revenue "
                   "AND COALESCE(RecordStatus, '') = '' "
                   "UNION ALL SELECT RequestDate, ID, 1 AS Book FROM station.tbNurseLogbook "
                   "WHERE IDNum = :idnum AND ItemID = :item AND RevenueID = :revenue "
                   "AND RevenueID IN ('PH', 'CS') AND COALESCE(RecordStatus, '') = '') Lines "
                   "ORDER BY RequestDate DESC, Book, ID DESC",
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

// In: the 22 values of one medicine or supply line, in the request windows' order: hospital and
// patient numbers, the patient's kind, item, amount, quantity, dosage, kind, stamp
// ("MM/dd/yyyy hh:mm:ss AP"), kind again, doctor, reference, user, remarks, description,
// requesting department, stat, the item's flag and four fixed values. Writes one open line of
// the log book; runs inside the caller's transaction.
db::Recordset Nurse_AppendNurseLogBook(db::Connection &c, const db::Arguments &in)
{
    const std::optional<QDateTime> stamp = rt::ToDate(in.text(8));
    if (!stamp)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Nurse_AppendNurseLogBook: the stamp is not valid ('%1').").arg(in.text(8)));
    // A requested line is charged as it is written: within the bounds of a charge line.
    const qint64 quantity = limits::checkedQuantity(c, in.value(5));
    const Money amount = limits::checkedLineAmount(c, in.value(4), quantity);
    c.execute("INSERT INTO station.tbNurseLogbook (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, "
              "RevenueID, RequestDate, InventoryType, DoctorID, ReferenceNum, UserID, Remarks, Description, "
              "RequestingRevenueID, Stat, ItemFlag, SentFlag1, SentFlag2, SentFlag3, SentNumber, RecordStatus) "
              "VALUES (:hosp, :idnum, :kind, :item, :amount, :quantity, :dosage, :revenue, :stamp, :inventory, "
              ":doctor, :reference, :user, :remarks, :description, :requesting, :stat, :flag, :sent1, :sent2, :sent3, "
              ":number, '')",
              {{":hosp", in.text(0)}, {":idnum", in.text(1)}, {":kind", in.text(2)}, {":item", in.text(3)},
               {":amount", QVariant::fromValue(amount)}, {":quantity", quantity}, {":dosage", in.text(6)},
               {":revenue", in.text(7)}, {":stamp", *stamp}, {":inventory", in.text(9)}, {":doctor", in.text(10)},
               {":reference", in.text(11)}, {":user", in.text(12)}, {":remarks", in.text(13)},
               {":description", in.text(14)}, {":requesting", in.text(15)}, {":stat", in.text(16)},
               {":flag", in.text(17)}, {":sent1", in.text(18)}, {":sent2", in.text(19)}, {":sent3", in.text(20)},
               {":number", qint64(rt::Val(in.text(21)))}});
    return {};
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
    catalog.procedure("station.Nurse_AppendNurseLogBook", Nurse_AppendNurseLogBook);
    catalog.procedure("radiology.spRadio_PendingRequestPatient", spRadio_PendingRequestPatient);
}

} // namespace procedures
