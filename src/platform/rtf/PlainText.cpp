#include "platform/rtf/PlainText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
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

// Without frames of its own (tables) every block ends a paragraph.
bool holdsFrames(const QTextDocument &document)
{
    return !document.rootFrame()->childFrames().isEmpty();
}

// A block's text as the plain text shows it: a line break as CR LF, a picture as a space.
QString shown(QString text)
{
    text.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    if (text.contains(QChar::LineSeparator))
        text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

}

rtf::PlainText::PlainText(const QTextDocument &document)
{
    plain.reserve(document.characterCount() + document.blockCount());
    positions.reserve(size_t(document.characterCount() + document.blockCount()));
    const bool tables = holdsFrames(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int start = block.position();
        plain += shown(text);
        for (int i = 0; i < text.size(); ++i) {
            positions.push_back(start + i);
            if (text.at(i) == QChar::LineSeparator)
                positions.push_back(start + i);
        }
        const QTextBlock next = block.next();
        if (!next.isValid()) {
            positions.push_back(start + int(text.size()));
            break;
        }
        const QString separator = tables ? separatorAfter(block, next) : QStringLiteral("\r\n");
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
    // The text alone, without the mapping of its offsets.
    QString plain;
    plain.reserve(document.characterCount() + document.blockCount());
    const bool tables = holdsFrames(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        plain += shown(block.text());
        const QTextBlock next = block.next();
        if (!next.isValid())
            break;
        plain += tables ? separatorAfter(block, next) : QStringLiteral("\r\n");
    }
    return plain;
}
