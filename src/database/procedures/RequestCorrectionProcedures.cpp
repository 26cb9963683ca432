#include "database/procedures/RequestCorrectionProcedures.h"

#include "database/LineMoves.h"
#include "database/RequestTables.h"
#include "database/procedures/ResultEntryProcedures.h"
#include "database/schema/RequestSections.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace procedures {

namespace {

// Withdraws a line's stored result in a department: its text, readers and the reason become the
// next version in the department's result history (verified by the cancelling employee), the
// result rows go, and the line is pending again ("X", no result or verify date). An empty
// hospital number takes the request whoever's it is. One transaction; a request without a stored
// result (or of another patient) is refused and nothing changes.
struct Withdrawal
{
    QString procedure;   // names the refusal
    QString request, revenue, hospNum, employee, reason, remarks;
};

void withdrawResult(db::Connection &c, const Withdrawal &w)
{
    const QString requests = database::requestTable(c, w.revenue);
    if (requests.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("%1: no department %2").arg(w.procedure, w.revenue));
    const QString results = database::resultTable(c, w.revenue);
    const db::Recordset dept = c.query("SELECT HistoryTableName FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
                                       {{":revenue", w.revenue}});
    const QString historyName = dept.empty() ? QString() : dept.text(0, "HistoryTableName").trimmed();
    const bool shared = requests.endsWith(QLatin1String("tbrequestmaster"), Qt::CaseInsensitive);
    const QString mine = shared ? QStringLiteral(" AND RevenueID = :revenue") : QString();
    const bool byPatient = !w.hospNum.isEmpty();
    const db::Params key = {{":request", w.request}, {":revenue", w.revenue}, {":hosp", w.hospNum}};

    db::Transaction tx(c);
    // Held before the text is read: a save of the line committing meanwhile is either all
    // before the withdrawal, its text the one kept in the history, or waits and finds no result.
    holdLineAndResult(c, requests, shared, w.request, w.revenue);
    // A cancelled line keeps what it holds; a line without a result has nothing to withdraw.
    linemoves::move(c, linemoves::Move::Withdraw, linemoves::RequestLine{w.revenue, w.request, {}, {}});
    const db::Recordset result = c.query(
        QStringLiteral("SELECT r.Interpretation, r.RadCode, r.RadCode2 FROM radiology.tbRadiologyResults r "
                       "WHERE r.RequestNum = :request AND r.RevenueID = :revenue AND EXISTS (SELECT 1 FROM %1 a "
                       "WHERE a.RequestNum = r.RequestNum%2%3)")
            .arg(requests, byPatient ? QStringLiteral(" AND a.HospNum = :hosp") : QString(),
                 shared ? QStringLiteral(" AND a.RevenueID = r.RevenueID") : QString()),
        key);
    if (result.empty())
        throw db::Error(db::Error::Kind::Sql,
                        byPatient ? QStringLiteral("%1: no result of %2 for %3").arg(w.procedure, w.request, w.hospNum)
                                  : QStringLiteral("%1: no result of %2").arg(w.procedure, w.request));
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
        params.insert(params.end(), {{":version", version}, {":when", c.serverNow()}, {":employee", w.employee},
                                     {":text", result.value(0, "Interpretation")}, {":remarks", w.remarks},
                                     {":reader", result.value(0, "RadCode")}, {":reader2", result.value(0, "RadCode2")},
                                     {":reason", w.reason}});
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(history, columns, values), params);
    }
    c.execute("DELETE FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue", key);
    if (!results.isEmpty())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE RequestNum = :request").arg(results) + mine, key);
    c.execute(QStringLiteral("UPDATE %1 SET verifydate = NULL, ResultDate = NULL, verifiedby = NULL "
                             "WHERE RequestNum = :request")
                      .arg(requests)
                  + (byPatient ? QStringLiteral(" AND HospNum = :hosp") : QString()) + mine,
              key);
    tx.commit();
}

// In: request number, revenue code, hospital number, the cancelling employee, reason. Withdraws
// the result of that patient's request (withdrawResult), the reason kept with the withdrawn text.
db::Recordset Radio_DeleteWrongResult(db::Connection &c, const db::Arguments &in)
{
    withdrawResult(c, {QStringLiteral("Radio_DeleteWrongResult"), in.text(0).trimmed(), in.text(1).trimmed(),
                       in.text(2).trimmed(), in.text(3), in.text(4), QStringLiteral("Cancelled result")});
    return {};
}

// In: request number, revenue code. Withdraws the request's result by its number alone
// (withdrawResult); the withdrawn text stays in the history, marked as cancelled. Who cancelled is
// the caller's audit record.
db::Recordset spRadio_CancelResult(db::Connection &c, const db::Arguments &in)
{
    withdrawResult(c, {QStringLiteral("spRadio_CancelResult"), in.text(0).trimmed(), in.text(1).trimmed(), {}, {}, {},
                       QStringLiteral("Cancelled result")});
    return {};
}

// In: request number, revenue code. Out: the request's first line in that department: TransDate,
// Description (the examination), PatientName ("LAST, FIRST MIDDLE") and RefNum. No row when the
// department has no such request.
db::Recordset spRadio_GetRequest(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(1).trimmed();
    const QString requests = database::requestTable(c, revenue);
    if (requests.isEmpty())
        return db::Recordset({QStringLiteral("TransDate"), QStringLiteral("Description"), QStringLiteral("PatientName"),
                              QStringLiteral("RefNum")},
                             {});
    const bool shared = requests.endsWith(QLatin1String("tbrequestmaster"), Qt::CaseInsensitive);
    return c.query(
        QStringLiteral("SELECT a.TransDate, a.Description, TRIM(COALESCE(a.LastName, '') || ', ' || "
                       "COALESCE(a.FirstName, '') || ' ' || COALESCE(a.MiddleName, '')) AS PatientName, a.RefNum "
                       "FROM %1 a WHERE a.RequestNum = :request%2 ORDER BY a.ItemID LIMIT 1")
            .arg(requests, shared ? QStringLiteral(" AND a.RevenueID = :revenue") : QString()),
        {{":request", in.text(0).trimmed()}, {":revenue", revenue}});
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
    catalog.procedure("radiology.spRadio_CancelResult", spRadio_CancelResult);
    catalog.procedure("radiology.spRadio_GetRequest", spRadio_GetRequest);
}

} // namespace procedures
