#include "platform/rtf/PlainText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

// Where a block ends, as the box's plain text shows it: within a cell, between the cells of a
// row, or at the end of a paragraph or row.
QString separatorAfter(const QTextBlock &block, const QTextBlock &next)
{
    QTextTable *here = QTextCursor(block).currentTable();
    if (here && here == QTextCursor(next).currentTable()) {
        const QTextTableCell a = here->cellAt(block.position());
        const QTextTableCell b = here->cellAt(next.position());
        if (a.row() == b.row() && a.column() != b.column())
            return QStringLiteral("\t");
    }
    return QStringLiteral("\r\n");
}

}

rtf::PlainText::PlainText(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int start = block.position();
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QChar::LineSeparator) {
                plain += QLatin1String("\r\n");
                positions.insert(positions.end(), 2, start + i);
            } else {
                plain += c == QChar::ObjectReplacementCharacter ? QChar(' ') : c;
                positions.push_back(start + i);
            }
        }
        const QTextBlock next = block.next();
        if (!next.isValid()) {
            positions.push_back(start + int(text.size()));
            break;
        }
        const QString separator = separatorAfter(block, next);
        plain += separator;
        positions.insert(positions.end(), separator.size(), start + int(text.size()));
    }
    if (positions.empty())
        positions.push_back(0);

    offsets.assign(size_t(std::max(1, document.characterCount())), -1);
    for (int o = int(positions.size()) - 1; o >= 0; --o)
        offsets[size_t(std::min<int>(positions[o], int(offsets.size()) - 1))] = o;
    // Positions no offset names (a table's edges) take the offset before them.
    int last = 0;
    for (int &o : offsets) {
        if (o < 0)
            o = last;
        last = o;
    }
}

int rtf::PlainText::position(int offset) const
{
    return positions[size_t(std::clamp(offset, 0, int(positions.size()) - 1))];
}

int rtf::PlainText::offset(int position) const
{
    return offsets[size_t(std::clamp(position, 0, int(offsets.size()) - 1))];
}

QString rtf::plainText(const QTextDocument &document)
{
    return PlainText(document).text();
}
