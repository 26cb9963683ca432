#pragma once
#include <QString>

namespace procedures {

// A typed text as part of a LIKE pattern (with ESCAPE '\'), so that % and _ typed by a user are
// letters, not wildcards.
inline QString likeLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("%"), QLatin1String("\\%"));
    escaped.replace(QLatin1String("_"), QLatin1String("\\_"));
    return escaped;
}

} // namespace procedures
