#include "database/procedures/RequestStatusProcedures.h"

#include "database/LineMoves.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

#include <QDateTime>

namespace procedures {

namespace {

// The request tables of the departments of a type (several departments may share one).
QStringList requestTablesOfType(db::Connection &c, qint64 gtype)
{
    const db::Recordset rs = c.query("SELECT DISTINCT RequestTableName FROM radiology.tbRadiologyRevenues "
                                     "WHERE Gtype = :gtype AND RequestTableName IS NOT NULL",
                                     {{":gtype", gtype}});
    QStringList tables;
    for (int r = 0; r < rs.count(); ++r)
        if (!rs.text(r, "RequestTableName").trimmed().isEmpty())
            tables << c.checkedTable(QStringLiteral("radiology.") + rs.text(r, "RequestTableName").trimmed());
    return tables;
}

// Writes one of the two times of the line's row, making the row when it has none. The column
// is one of ours.
void storeTime(db::Connection &c, const QString &request, qint64 gtype, const char *column, const QVariant &time)
{
    const db::Params params{{":time", time}, {":request", request}, {":dept", gtype}};
    if (c.execute(QStringLiteral("UPDATE radiology.tbRadioDateofProcedureDone SET %1 = :time "
                                 "WHERE RequestNum = :request AND DeptID = :dept")
                      .arg(QLatin1String(column)),
                  params)
        == 0)
        c.execute(QStringLiteral("INSERT INTO radiology.tbRadioDateofProcedureDone (RequestNum, DeptID, %1) "
                                 "VALUES (:request, :dept, :time)")
                      .arg(QLatin1String(column)),
                  params);
}

// In: request number, the department's Gtype, hospital number, "1" (started) or "0" (ended),
// the employee twice. Stamps the line's ExamStart or ExamEnd and the procedure-time row's
// StartDate or DateandTime with the server's time, together.
db::Recordset sp_saveProcedureExam(db::Connection &c, const db::Arguments &in)
{
    const bool start = in.text(3).trimmed() == QLatin1String("1");
    const qint64 gtype = in.integer(1);
    const QDateTime now = c.serverNow();
    db::Transaction transaction(c);
    // Each department's line of the patient's request is stamped as one move: a cancelled line
    // takes no exam times. A request that has no line of the patient is refused as no longer on file.
    bool stamped = false;
    for (const QString &table : requestTablesOfType(c, gtype)) {
        const db::Recordset lines =
            c.query(QStringLiteral("SELECT DISTINCT RevenueID FROM %1 WHERE RequestNum = :request AND HospNum = :hospnum")
                        .arg(table),
                    {{":request", in.text(0)}, {":hospnum", in.text(2)}});
        for (int i = 0; i < lines.count(); ++i) {
            linemoves::move(c, start ? linemoves::Move::ExamStart : linemoves::Move::ExamEnd,
                            linemoves::RequestLine{lines.text(i, "RevenueID"), in.text(0).trimmed(), {}, {}});
            stamped = true;
        }
    }
    if (!stamped)
        linemoves::move(c, start ? linemoves::Move::ExamStart : linemoves::Move::ExamEnd,
                        linemoves::RequestLine{{}, in.text(0).trimmed(), {}, {}});
    storeTime(c, in.text(0), gtype, start ? "StartDate" : "DateandTime", now);
    transaction.commit();
    return {};
}

// "mm/dd/yyyy hh:mm AM/PM" as the time panel sends it; NULL for a text that is no such time.
QVariant panelTime(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return time.isValid() ? QVariant(time) : QVariant();
}

// In: request number, the department's Gtype, hospital number, end, start. Stores both times
// of the line's procedure-time row.
db::Recordset sp_saveDateandtimeofProcedure(db::Connection &c, const db::Arguments &in)
{
    const qint64 gtype = in.integer(1);
    db::Transaction transaction(c);
    storeTime(c, in.text(0), gtype, "DateandTime", panelTime(in.text(3)));
    storeTime(c, in.text(0), gtype, "StartDate", panelTime(in.text(4)));
    transaction.commit();
    return {};
}

// In: revenue code, item code. Out: AccessNum, the number after the highest case number stored
// on the department's request lines (1 for the first); no row when the department keeps no
// case numbers (X-ray, CT and ultrasound do). Nothing is reserved.
db::Recordset spRadio_CaseNum(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset department = c.query(
        "SELECT Form, RequestTableName FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
        {{":revenue", in.text(0)}});
    const QStringList keeping{QStringLiteral("XRAY"), QStringLiteral("CTSCAN"), QStringLiteral("ULTRA")};
    if (department.empty() || !keeping.contains(department.text(0, "Form").trimmed()))
        return {};
    const QString table = c.checkedTable(QStringLiteral("radiology.") + department.text(0, "RequestTableName").trimmed());
    const db::Recordset stored = c.query(
        QStringLiteral("SELECT AccessNum FROM %1 WHERE RevenueID = :revenue AND AccessNum IS NOT NULL").arg(table),
        {{":revenue", in.text(0)}});
    qint64 highest = 0;
    for (int r = 0; r < stored.count(); ++r) {
        bool number = false;
        const qint64 value = stored.text(r, "AccessNum").trimmed().toLongLong(&number);
        if (number && value > highest)
            highest = value;
    }
    return db::Recordset({QStringLiteral("AccessNum")}, {{QString::number(highest + 1)}});
}

} // namespace

void registerRequestStatusProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.sp_saveProcedureExam", sp_saveProcedureExam);
    catalog.procedure("radiology.sp_saveDateandtimeofProcedure", sp_saveDateandtimeofProcedure);
    catalog.procedure("radiology.spRadio_CaseNum", spRadio_CaseNum);
}

} // namespace procedures
