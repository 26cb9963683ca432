/*
 * Decides from plain values which surcharge conditions hold, keeping no state between calls. Site
 * and station codes are compared exactly, case included.
 */
#include "pricing/ConditionEvaluator.h"

#include <algorithm>

namespace pricing::ConditionEvaluator {

namespace {

const QString SiteZUB = QStringLiteral("ZUB");
const QString ERStation = QStringLiteral("ER");
const QString StatYes = QStringLiteral("Y");

} // namespace

bool beyondRegularHours(const QTime &time, const QTime &from, const QTime &to)
{
    // From 08:00 to 17:00, 17:00 is beyond and 12:00 is not. From 17:00 to 08:00, 23:00 and 08:00
    // are beyond and 12:00 is not. Equal bounds take the second test, which every time passes.
    if (from < to)
        return time <= from || time >= to;
    return time >= from || time <= to;
}

bool isHoliday(const QDate &day, const std::vector<QDate> &holidays)
{
    return std::find(holidays.begin(), holidays.end(), day) != holidays.end();
}

StatMarks statMarks(ConditionVariant::StatRule rule, const QString &siteCode, const QString &stat,
                    const QString &stationId)
{
    using Rule = ConditionVariant::StatRule;
    const bool zub = siteCode == SiteZUB;
    const bool isStat = stat == StatYes;
    switch (rule) {
    case Rule::None:
        return {};
    case Rule::Always:
        return isStat ? StatMarks{true, {}} : StatMarks{};
    case Rule::Site:
    case Rule::SiteWithoutER:
        break;
    }
    if (isStat) {
        // At this site the wards' own stations send every request as STAT; it is charged as one
        // only from the other stations.
        static const QStringList WardStations = {"ER", "ICU", "PICU", "NUR"};
        // A ward station gives an explicit false, which clears the STAT box, where an empty value
        // would leave it alone.
        if (zub)
            return {!WardStations.contains(stationId), {}};
        return {true, {}};
    }
    // Reached only by requests not marked STAT; a STAT request from ER has returned above with the
    // holiday box untouched.
    if (rule == Rule::Site && zub && stationId == ERStation)
        return {{}, true};
    return {};
}

bool erPatient(ConditionVariant::ERRule rule, const QString &siteCode, const QString &stationId)
{
    switch (rule) {
    case ConditionVariant::ERRule::None: return false;
    case ConditionVariant::ERRule::NotAtSiteZUB:
        if (siteCode == SiteZUB)
            return false;
        break;
    case ConditionVariant::ERRule::Always: break;
    }
    return stationId == ERStation;
}

} // namespace pricing::ConditionEvaluator
