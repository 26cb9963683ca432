#include "database/procedures/RequestCorrectionProcedures.h"

#include "database/RequestTables.h"
#include "database/schema/RequestSections.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace procedures {

namespace {

// The request table's own name of its done-or-cancelled mark.
QString markColumn(const QString &requestTable)
{
    for (const schema::RequestSection &s : schema::requestSections)
        if (requestTable.compare(QStringLiteral("radiology.") + QLatin1String(s.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.cancelMark);
    return QStringLiteral("swfin");
}

// In: request number, revenue code, hospital number, the cancelling employee, reason. Withdraws
// the line's stored result: its text, readers and the reason become the next version in the
// department's result history (verified by the cancelling employee), the result rows go, and the
// line is pending again ("X", no result or verify date). One transaction; a request of another
// patient, or without a stored result, is refused and nothing changes.
db::Recordset Radio_DeleteWrongResult(db::Connection &c, const db::Arguments &in)
{
    const QString request = in.text(0).trimmed();
    const QString revenue = in.text(1).trimmed();
    const QString hospNum = in.text(2).trimmed();
    const QString requests = database::requestTable(c, revenue);
    if (requests.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("Radio_DeleteWrongResult: no department %1").arg(revenue));
    const QString results = database::resultTable(c, revenue);
    const db::Recordset dept = c.query("SELECT HistoryTableName FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
                                       {{":revenue", revenue}});
    const QString historyName = dept.empty() ? QString() : dept.text(0, "HistoryTableName").trimmed();
    const bool shared = requests.endsWith(QLatin1String("tbrequestmaster"), Qt::CaseInsensitive);
    const QString mine = shared ? QStringLiteral(" AND RevenueID = :revenue") : QString();
    const db::Params key = {{":request", request}, {":revenue", revenue}, {":hosp", hospNum}};

    db::Transaction tx(c);
    const db::Recordset result = c.query(
        QStringLiteral("SELECT r.Interpretation, r.RadCode, r.RadCode2 FROM radiology.tbRadiologyResults r "
                       "WHERE r.RequestNum = :request AND r.RevenueID = :revenue AND EXISTS (SELECT 1 FROM %1 a "
                       "WHERE a.RequestNum = r.RequestNum AND a.HospNum = :hosp%2)")
            .arg(requests, shared ? QStringLiteral(" AND a.RevenueID = r.RevenueID") : QString()),
        key);
    if (result.empty())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Radio_DeleteWrongResult: no result of %1 for %2").arg(request, hospNum));
    if (!historyName.isEmpty()) {
        const QString history = c.checkedTable(QStringLiteral("radiology.") + historyName);
        const qint64 version =
            c.query(QStringLiteral("SELECT COALESCE(MAX(Version), 0) + 1 AS Next FROM %1 WHERE RequestNum = :request")
                        .arg(history) + mine,
                    key)
                .integer(0, "Next");
        QString columns = QStringLiteral("RequestNum, Version, VerifyDate, VerifybyID, Interpretation, Remarks, "
                                         "RadCode, RadCode2, Reason, ReasonCategory");
        QString values = QStringLiteral(":request, :version, :when, :employee, :text, :remarks, :reader, :reader2, "
                                        ":reason, ''");
        if (shared) {
            columns += QStringLiteral(", RevenueID");
            values += QStringLiteral(", :revenue");
        }
        db::Params params = key;
        params.insert(params.end(), {{":version", version}, {":when", c.serverNow()}, {":employee", in.text(3)},
                                     {":text", result.value(0, "Interpretation")},
                                     {":remarks", QStringLiteral("Cancelled result")},
                                     {":reader", result.value(0, "RadCode")}, {":reader2", result.value(0, "RadCode2")},
                                     {":reason", in.text(4)}});
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(history, columns, values), params);
    }
    c.execute("DELETE FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue", key);
    if (!results.isEmpty())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE RequestNum = :request").arg(results) + mine, key);
    c.execute(QStringLiteral("UPDATE %1 SET Status = 'X', %2 = 'X', verifydate = NULL, ResultDate = NULL, "
                             "verifiedby = NULL WHERE RequestNum = :request AND HospNum = :hosp")
                      .arg(requests, markColumn(requests))
                  + mine,
              key);
    tx.commit();
    return {};
}

// In: charge-slip or receipt number, revenue code, action. "2": the department's request found
// by that reference: PatientName, TransDate ("MM/dd/yyyy"), DoctorName (the doctor on file, else
// the name written in). "1" with the new doctor's code and, for "0", his name: every line of the
// request takes the doctor; the written-in name is kept only for "0".
db::Recordset spRadioChangeRequestDoctor(db::Connection &c, const db::Arguments &in)
{
    const QString requests = database::requestTable(c, in.text(1).trimmed());
    if (requests.isEmpty())
        return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("TransDate"), QStringLiteral("DoctorName")}, {});
    const bool shared = requests.endsWith(QLatin1String("tbrequestmaster"), Qt::CaseInsensitive);
    const QString mine = shared ? QStringLiteral(" AND a.RevenueID = :revenue") : QString();
    const db::Params key = {{":ref", in.text(0).trimmed()}, {":revenue", in.text(1).trimmed()}};
    if (in.text(2) == QLatin1String("1")) {
        const QString code = in.text(3).trimmed();
        db::Params params = key;
        params.insert(params.end(), {{":code", code},
                                     {":name", code == QLatin1String("0") ? QVariant(in.text(4).trimmed()) : QVariant()}});
        c.execute(QStringLiteral("UPDATE %1 SET RequestDoctorCode = :code, DoctorName = :name WHERE RefNum = :ref")
                          .arg(requests)
                      + (shared ? QStringLiteral(" AND RevenueID = :revenue") : QString()),
                  params);
        return {};
    }
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT TRIM(COALESCE(a.LastName, '') || ', ' || COALESCE(a.FirstName, '') || ' ' || "
                       "COALESCE(a.MiddleName, '')) AS PatientName, a.TransDate, "
                       "CASE WHEN d.DoctorID IS NULL THEN COALESCE(a.DoctorName, '') ELSE "
                       "TRIM(d.Lastname || ', ' || d.Firstname || ' ' || COALESCE(d.Middlename, '')) END AS DoctorName "
                       "FROM %1 a LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.RequestDoctorCode "
                       "WHERE a.RefNum = :ref%2 ORDER BY a.ItemID LIMIT 1")
            .arg(requests, mine),
        key);
    std::vector<QVariantList> rows;
    if (!rs.empty())
        rows.push_back({rs.text(0, "PatientName"), rs.dateTime(0, "TransDate").toString(QStringLiteral("MM/dd/yyyy")),
                        rs.text(0, "DoctorName")});
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("TransDate"), QStringLiteral("DoctorName")},
                         std::move(rows));
}

} // namespace

void registerRequestCorrectionProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Radio_DeleteWrongResult", Radio_DeleteWrongResult);
    catalog.procedure("radiology.spRadioChangeRequestDoctor", spRadioChangeRequestDoctor);
}

} // namespace procedures
