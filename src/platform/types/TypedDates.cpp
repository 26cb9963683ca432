/*
 * Reads typed dates and clock times and words their refusals. A pattern first fixes the form, then
 * QDate or QTime decides whether the day or time exists. The birth date functions build on date()
 * and take today from the caller, so both must be given the same day for the message to fit the
 * refusal.
 */
#include "platform/types/TypedDates.h"

#include <QRegularExpression>

namespace typed {

std::optional<QDate> date(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    // The text has the month first and QDate takes year, month, day, hence groups 3, 1, 2.
    const QDate day(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

std::optional<QTime> time(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?:\s*([AP])M)?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (m.hasCaptured(3)) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12:05 AM is 0:05,
        // 12:05 PM is 12:05 and 1:30 PM is 13:30.
        hour = hour % 12 + (m.captured(3).compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ? 12 : 0);
    }
    const QTime clock(hour, minute);
    return clock.isValid() ? std::optional<QTime>(clock) : std::nullopt;
}

std::optional<QDate> birthDate(QStringView text, const QDate &today)
{
    const std::optional<QDate> born = date(text);
    return born && *born <= today ? born : std::nullopt;
}

QString dateRefused(QStringView text)
{
    return QStringLiteral("%1 is not a date. Please enter the date as mm/dd/yyyy.").arg(text.trimmed());
}

QString timeRefused(QStringView text)
{
    return QStringLiteral("%1 is not a time. Please enter the time as hh:mm AM or hh:mm PM.").arg(text.trimmed());
}

// Meant for text birthDate() has refused: any date that exists is reported as after today, without
// comparing it again.
QString birthDateRefused(QStringView text, const QDate &today)
{
    if (!date(text))
        return dateRefused(text);
    return QStringLiteral("The birth date %1 is after today (%2).")
        .arg(text.trimmed(), today.toString(QStringLiteral("MM/dd/yyyy")));
}

} // namespace typed
