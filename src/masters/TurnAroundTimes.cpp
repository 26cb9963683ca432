/*
 * Keeps one exam's turn-around standard in one department: find() and record() pick the row by the
 * same item and revenue key, and save() hands new values to a stored procedure.
 */
#include "masters/TurnAroundTimes.h"

#include "platform/db/Connection.h"

namespace turnaround {

std::optional<Standard> find(db::Connection &c, const QString &revenueID, const QString &examID)
{
    const db::Recordset rs = c.query("SELECT InHours, InMinutes, OutHours, OutMinutes FROM radiology.tbBuildTAT "
                                     "WHERE itemid = :item AND revenueid = :revenue",
                                     {{":item", examID}, {":revenue", revenueID}});
    if (rs.empty())
        return std::nullopt;
    return Standard{rs.text(0, "InHours"), rs.text(0, "InMinutes"), rs.text(0, "OutHours"), rs.text(0, "OutMinutes")};
}

records::Record record(const QString &revenueID, const QString &examID)
{
    // The condition has to stay the one find() uses, so that the row compared is the row shown.
    return {QStringLiteral("the turn-around time of %1 (%2)").arg(examID, revenueID),
            {{QStringLiteral("radiology.tbBuildTAT"), QStringLiteral("itemid = :item AND revenueid = :revenue"),
              {{":item", examID}, {":revenue", revenueID}}}}};
}

void save(db::Connection &c, const Save &standard)
{
    // The arguments go by position, so their order must match the procedure's parameters; the
    // active flag travels as the text 1 or 0.
    c.call(QStringLiteral("radiology.Radio_Save_TAT"),
           {standard.revenueID, standard.examID, standard.times.inHours, standard.times.inMinutes,
            standard.times.outHours, standard.times.outMinutes,
            standard.active ? QStringLiteral("1") : QStringLiteral("0"), standard.employeeCode});
}

} // namespace turnaround
