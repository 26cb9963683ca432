#pragma once
#include <QStringList>
#include <algorithm>
#include <string>

// The entries of `now` that differ from `before`, place by place, one a line ("was -> is"), for a
// readable failure; empty when the lists are alike.
inline std::string listedChanges(const QStringList &before, const QStringList &now)
{
    QString lines;
    for (qsizetype i = 0; i < std::max(before.size(), now.size()); ++i) {
        const QString was = i < before.size() ? before.at(i) : QStringLiteral("(none)");
        const QString is = i < now.size() ? now.at(i) : QStringLiteral("(none)");
        if (was != is)
            lines += QStringLiteral("%1 -> %2\n").arg(was, is);
    }
    return lines.toStdString();
}
