#include "database/procedures/TurnAroundProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDateTime>

namespace procedures {

namespace {

// Minutes as the reports print an elapsed time: "h:mm".
QString hoursAndMinutes(qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// In: revenue code, beginning and ending date-times, the measure ("1": from the request to the
// verified result), and which lines: "L" the late ones, "O" those on time, anything else all.
// Out, one row per verified line of the period that is not cancelled, by exam and time:
// RequestNum, TransDate, PatientName, ItemID, Description, ExamStart, ExamEnd, ResultDate,
// VerifyDate, StandardMinutes and Standard (NULL and empty without an active standard),
// ElapsedMinutes, Elapsed, Late ("Y", "N", or empty without a standard), OnTimeCount and
// LateCount (1 or 0, for the reports' sums). Whole minutes, cut down: a result verified 59
// seconds past its standard is still on time, as the clock on the wall shows it.
db::Recordset spRadio_TurnAroundTime(db::Connection &c, const db::Arguments &in)
{
    if (in.text(3).trimmed() != QLatin1String("1"))
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a turn-around measure.").arg(in.text(3)));
    const QDateTime from = in.dateTime(1);
    const QDateTime to = in.dateTime(2);
    if (!from.isValid() || !to.isValid())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' to '%2' is not a period.").arg(in.text(1), in.text(2)));
    const QString which = in.text(4).trimmed().toUpper();

    const db::Recordset lines = c.query(
        "SELECT L.RequestNum, L.TransDate, L.LastName || ', ' || L.FirstName AS PatientName, L.ItemID, L.Description, "
        "L.ExamStart, L.ExamEnd, L.ResultDate, L.verifydate, T.OutHours, T.OutMinutes, "
        "CASE WHEN T.itemid IS NULL THEN 0 ELSE 1 END AS HasStandard "
        "FROM radiology.tbRadiologyRequests L "
        "LEFT JOIN radiology.tbBuildTAT T ON T.itemid = L.ItemID AND T.revenueid = L.RevenueID AND T.Active = '1' "
        "WHERE L.RevenueID = :revenue AND L.TransDate BETWEEN :from AND :to AND COALESCE(L.swfin, '') <> 'C' "
        "AND L.Status = 'V' AND L.verifydate IS NOT NULL "
        "ORDER BY L.Description, L.ItemID, L.TransDate, L.RequestNum",
        {{":revenue", in.text(0)}, {":from", from}, {":to", to}});

    std::vector<QVariantList> rows;
    for (int i = 0; i < lines.count(); ++i) {
        const qint64 elapsed = lines.dateTime(i, "TransDate").secsTo(lines.dateTime(i, "verifydate")) / 60;
        QVariant standard;
        QString late;
        if (lines.integer(i, "HasStandard") == 1) {
            const qint64 minutes = lines.integerOrZero(i, "OutHours") * 60 + lines.integerOrZero(i, "OutMinutes");
            standard = minutes;
            late = elapsed > minutes ? QStringLiteral("Y") : QStringLiteral("N");
        }
        if ((which == QLatin1String("L") && late != QLatin1String("Y"))
            || (which == QLatin1String("O") && late != QLatin1String("N")))
            continue;
        rows.push_back({lines.value(i, "RequestNum"), lines.value(i, "TransDate"), lines.value(i, "PatientName"),
                        lines.value(i, "ItemID"), lines.value(i, "Description"), lines.value(i, "ExamStart"),
                        lines.value(i, "ExamEnd"), lines.value(i, "ResultDate"), lines.value(i, "verifydate"), standard,
                        standard.isNull() ? QString() : hoursAndMinutes(standard.toLongLong()), elapsed,
                        hoursAndMinutes(elapsed), late, late == QLatin1String("N") ? 1 : 0,
                        late == QLatin1String("Y") ? 1 : 0});
    }
    return db::Recordset({"RequestNum", "TransDate", "PatientName", "ItemID", "Description", "ExamStart", "ExamEnd",
                          "ResultDate", "VerifyDate", "StandardMinutes", "Standard", "ElapsedMinutes", "Elapsed", "Late",
                          "OnTimeCount", "LateCount"},
                         std::move(rows));
}

} // namespace

void registerTurnAroundProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_TurnAroundTime", spRadio_TurnAroundTime);
}

} // namespace procedures
