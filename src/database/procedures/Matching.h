#pragma once
#include <QString>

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

} // namespace procedures
