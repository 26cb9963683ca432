#pragma once
#include "pricing/ConditionVariant.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace pricing {

// The decisions that set a window's surcharge conditions when it opens, each from plain values.
namespace ConditionEvaluator {

// The two bounds of the department's beyond-regular-hours setting. When From is before To they
// bound the regular hours and both ends count as beyond; when From is after To they bound a
// beyond-hours period across midnight; equal bounds leave no regular hours.
bool beyondRegularHours(const QTime &time, const QTime &from, const QTime &to);
// Whether a fixed holiday falls on the day, the year compared too.
bool isHoliday(const QDate &day, const std::vector<QDate> &holidays);

// What a ward request's marks do to the STAT and Holiday/Sunday boxes; none leaves a box as it is.
struct StatMarks
{
    std::optional<bool> stat;
    std::optional<bool> holiday;
};
StatMarks statMarks(ConditionVariant::StatRule rule, const QString &siteCode, const QString &stat,
                    const QString &stationId);
// Whether a ward request's station makes its patient an ER patient.
bool erPatient(ConditionVariant::ERRule rule, const QString &siteCode, const QString &stationId);

} // namespace ConditionEvaluator

} // namespace pricing
