#include "database/procedures/IncomeReportProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDateTime>

#include <algorithm>
#include <map>

namespace procedures {

namespace {

// The staff groups of the statistics, by the report browser's sub-code: the staff's type in
// radiology.rptResults and the time of the group's step on the line.
struct StaffGroup
{
    const char *subCode;
    const char *userType;
    const char *name;
    const char *stepColumn;     // the request itself for the receptionist, who enters it
};
constexpr StaffGroup StaffGroups[] = {
    {"1", "E", "RECEPTIONIST", "TransDate"},
    {"2", "C", "TECHNOLOGIST", "ExamEnd"},
    {"3", "B", "RESIDENT/DRAFT", "ResultDate"},
    {"4", "A", "CONSULTANT/RADIOLOGIST", "verifydate"},
};

QString hoursAndMinutes(qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// In: revenue code, beginning and ending date-times, sub-code ("1" to "4"; any other: every
// group). Out, per group and staff member, by group then name: GroupOrder, GroupName,
// StaffName, Lines (the lines of the period the member took part in, cancelled ones left out),
// Timed (those whose step has a time), AverageMinutes and LongestMinutes from the request to the
// member's step (whole minutes, NULL when none was timed), Average and Longest as "h:mm".
db::Recordset spRadio_StaffEfficiency(db::Connection &c, const db::Arguments &in)
{
    const QDateTime from = in.dateTime(1);
    const QDateTime to = in.dateTime(2);
    if (!from.isValid() || !to.isValid())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("'%1' to '%2' is not a period.").arg(in.text(1), in.text(2)));
    const QString subCode = in.text(3).trimmed();
    const bool known = std::any_of(std::begin(StaffGroups), std::end(StaffGroups),
                                   [&subCode](const StaffGroup &g) { return subCode == QLatin1String(g.subCode); });

    std::vector<QVariantList> rows;
    int order = 0;
    for (const StaffGroup &g : StaffGroups) {
        ++order;
        if (known && subCode != QLatin1String(g.subCode))
            continue;
        // The step column is one of the four above, never a value.
        const db::Recordset lines = c.query(
            QStringLiteral("SELECT R.StaffName, L.TransDate, L.%1 AS StepTime FROM radiology.rptResults R "
                           "JOIN radiology.tbRadiologyRequests L ON L.RequestNum = R.RequestNum "
                           "AND L.RevenueID = R.RevenueID AND L.ItemID = R.ItemID "
                           "WHERE R.RevenueID = :revenue AND R.UserType = :type AND R.TransDate BETWEEN :from AND :to")
                .arg(QLatin1String(g.stepColumn)),
            {{":revenue", in.text(0)}, {":type", QLatin1String(g.userType)}, {":from", from}, {":to", to}});
        struct Staff { qint64 lines = 0, timed = 0, total = 0, longest = 0; };
        std::map<QString, Staff> staff;
        for (int i = 0; i < lines.count(); ++i) {
            Staff &s = staff[lines.text(i, "StaffName")];
            ++s.lines;
            const QDateTime step = lines.dateTime(i, "StepTime");
            if (!step.isValid())
                continue;
            const qint64 minutes = std::max<qint64>(0, lines.dateTime(i, "TransDate").secsTo(step) / 60);
            ++s.timed;
            s.total += minutes;
            s.longest = std::max(s.longest, minutes);
        }
        for (const auto &[name, s] : staff) {
            const QVariant average = s.timed ? QVariant(s.total / s.timed) : QVariant();
            const QVariant longest = s.timed ? QVariant(s.longest) : QVariant();
            rows.push_back({order, QLatin1String(g.name), name, s.lines, s.timed, average, longest,
                            s.timed ? hoursAndMinutes(s.total / s.timed) : QString(),
                            s.timed ? hoursAndMinutes(s.longest) : QString()});
        }
    }
    return db::Recordset({"GroupOrder", "GroupName", "StaffName", "Lines", "Timed", "AverageMinutes", "LongestMinutes",
                          "Average", "Longest"},
                         std::move(rows));
}

// In: revenue code, beginning and ending date-times, a number of minutes. Out: the rows of
// spRadio_TurnAroundTime (every verified line, from the request to the verified result) that
// took longer than that many minutes; 0 (or less) keeps them all.
db::Recordset spRadio_TurnAroundLongerThan(db::Connection &c, const db::Arguments &in)
{
    bool isNumber = false;
    const double limit = in.text(3).trimmed().toDouble(&isNumber);
    if (!isNumber)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a number of minutes.").arg(in.text(3)));
    const db::Recordset all = c.call(QStringLiteral("radiology.spRadio_TurnAroundTime"),
                                     {in.value(0), in.value(1), in.value(2), QStringLiteral("1"), QString()});
    std::vector<QVariantList> rows;
    for (int i = 0; i < all.count(); ++i) {
        if (all.integerOrZero(i, "ElapsedMinutes") <= limit)
            continue;
        QVariantList row;
        for (const QString &column : all.columns())
            row << all.value(i, column);
        rows.push_back(std::move(row));
    }
    return db::Recordset(all.columns(), std::move(rows));
}

} // namespace

void registerIncomeReportProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_StaffEfficiency", spRadio_StaffEfficiency);
    catalog.procedure("radiology.spRadio_TurnAroundLongerThan", spRadio_TurnAroundLongerThan);
}

} // namespace procedures
