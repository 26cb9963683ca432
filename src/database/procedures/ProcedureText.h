#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>

// Texts the procedures share.
namespace procedures {

// A LIKE pattern (with ESCAPE '\') for "begins with the text": "%", "_" and "\" typed by the
// user match only themselves.
inline QString startsWith(const QString &text)
{
    QString escaped;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return escaped + QLatin1Char('%');
}

// A date as the windows show it, "MM/dd/yyyy"; empty for none.
inline QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// A date and time as the windows' lists show it, "MM/dd/yyyy hh:mm AM"; empty for none. The
// program reads it back as every date it shows (rt::ToDate), the minute included.
inline QString dateTimeText(const QDateTime &when)
{
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

// Age in whole years on a day, never below 0 (a birth date after the day is 0); empty for no
// birth date.
inline QString ageOn(const QDate &born, const QDate &today)
{
    if (!born.isValid())
        return {};
    int years = today.year() - born.year();
    if (today < born.addYears(years))
        --years;
    return QString::number(std::max(years, 0));
}

} // namespace procedures
