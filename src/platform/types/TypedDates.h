#pragma once
#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// The one reading of a date or a clock time a user types into a box that is saved: a day or a
// time that cannot exist is none, and a birth date after today is refused, with the message the
// box shows for each.
namespace typed {

// "m/d/yyyy" (month and day of one or two digits, a four-digit year), blanks around it ignored;
// none for any other form or a day that does not exist (2/30/2026, 13/1/2026).
std::optional<QDate> date(QStringView text);
// "h:mm" on the 24-hour clock, or "h:mm AM" / "h:mm PM" with hours 1 to 12; blanks around it and
// between the minutes and AM/PM ignored. None for a time that does not exist (25:99, 12:60,
// 13:00 PM) or any other form.
std::optional<QTime> time(QStringView text);
// A birth date: date(), on or before today.
std::optional<QDate> birthDate(QStringView text, const QDate &today);

// What a box says when it refuses its text.
QString dateRefused(QStringView text);
QString timeRefused(QStringView text);
// For a birth date: a day that does not exist, or one after today.
QString birthDateRefused(QStringView text, const QDate &today);

} // namespace typed
