#include "database/procedures/TurnAroundProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDateTime>
#include <QRegularExpression>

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

// One part of a standard as the master keeps it: a whole number, or NULL for a box left empty
// (the look-up shows it empty again). Anything else is refused, so no row ever holds a time the
// reports would misread.
QVariant timePart(const QString &text, const char *unit)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (text.isEmpty())
        return {};
    if (!digits.match(text).hasMatch())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("'%1' is not a number of %2.").arg(text, QLatin1String(unit)));
    return text.toInt();
}

// In: revenue code, exam code, the complicated case's hours and minutes, the uncomplicated
// case's hours and minutes, active ("1" or "0"), the acting employee. Leaves the one standard of
// the exam in the department with those values, adding it the first time.
db::Recordset Radio_Save_TAT(db::Connection &c, const db::Arguments &in)
{
    const db::Params values{{":revenue", in.text(0)},
                            {":item", in.text(1)},
                            {":inHours", timePart(in.text(2), "hours")},
                            {":inMinutes", timePart(in.text(3), "minutes")},
                            {":outHours", timePart(in.text(4), "hours")},
                            {":outMinutes", timePart(in.text(5), "minutes")},
                            {":active", in.text(6)},
                            {":user", in.text(7)}};
    db::Transaction tx(c);
    const int changed = c.execute("UPDATE radiology.tbBuildTAT SET InHours = :inHours, InMinutes = :inMinutes, "
                                  "OutHours = :outHours, OutMinutes = :outMinutes, Active = :active, UserID = :user "
                                  "WHERE itemid = :item AND revenueid = :revenue",
                                  values);
    if (changed == 0)
        c.execute("INSERT INTO radiology.tbBuildTAT (itemid, revenueid, InHours, InMinutes, OutHours, OutMinutes, "
                  "Active, UserID) VALUES (:item, :revenue, :inHours, :inMinutes, :outHours, :outMinutes, :active, :user)",
                  values);
    tx.commit();
    return {};
}

} // namespace

void registerTurnAroundProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_TurnAroundTime", spRadio_TurnAroundTime);
    catalog.procedure("radiology.Radio_Save_TAT", Radio_Save_TAT);
}

} // namespace procedures
