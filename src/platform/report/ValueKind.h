#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace report {

// The kinds of value a template declares for its parameter fields and data columns.
enum class ValueKind { Text, Number, Money, Date, DateTime, Boolean, Image };

std::optional<ValueKind> valueKindFromName(QStringView name);
QString valueKindName(ValueKind kind);

// Turns a value handed in by the program or read from a row into the kind: a date typed as
// "01/31/2024" becomes a QDate, "12.50" a number or Money, "1" a Boolean. NULL and an empty
// text stay NULL. None when the value does not convert.
std::optional<QVariant> toValueKind(const QVariant &value, ValueKind kind);

// Date-times in a report are the clock on the wall, with no time zone: they are kept as UTC
// values of that reading, so comparing and printing them never consults the zone database
// (which costs a file lookup per value on this platform).
QDateTime wallClock(const QDate &date, const QTime &time);

// Dates as the database and the program write them: ISO text from a row, and every form
// the program reads (rt::ToDate: "01/31/2024", "1/31/2024 1:05 PM", ...).
QDateTime parseDateTime(const QString &text);

} // namespace report
