#pragma once
#include <QDate>
#include <QDateTime>
#include <QLatin1StringView>
#include <QStringView>
#include <QTime>

namespace db {

// The date and time forms the layer stores and the server prints, read by hand: a general
// parser tries form after form and costs more than a whole query.
//   2024-02-03                     a date
//   2024-02-03 10:15[:30[.5]]      a local date and time; a T may stand for the space; the
//                                  fraction has 1 to 9 digits and is cut to milliseconds
//   ...+08, ...+05:30, ...Z        a time with its offset from UTC, turned to local time
//   10:15[:30[.5]]                 a time of day
// Anything else, also a date that does not exist, is invalid.
QDate dateFromText(QStringView text);
QDate dateFromText(QLatin1StringView text);
QTime timeFromText(QStringView text);
QTime timeFromText(QLatin1StringView text);
QDateTime dateTimeFromText(QStringView text);
QDateTime dateTimeFromText(QLatin1StringView text);

} // namespace db
