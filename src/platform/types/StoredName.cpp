/*
 * Converts names between typed, stored and shown forms, and builds the LIKE pattern that finds a
 * stored name by its beginning.
 */
#include "platform/types/StoredName.h"

namespace names {

QString stored(const QString &typed)
{
    return typed.trimmed().replace(QLatin1Char('\''), QLatin1Char('`'));
}

QString shown(const QString &stored)
{
    return QString(stored).replace(QLatin1Char('`'), QLatin1Char('\''));
}

QString prefixPattern(const QString &typed)
{
    QString pattern;
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('`')) {
            pattern += QLatin1Char('_');    // one character: the apostrophe in either form
            continue;
        }
        // Escaped to count as itself: a typed "50%" becomes "50\%%", where only the last sign is
        // the wildcard.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += ch;
    }
    return pattern + QLatin1Char('%');
}

} // namespace names
