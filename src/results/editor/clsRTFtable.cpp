/*
 * Holds a table as rows, columns and cells and writes it as RTF at the caret of a text box. The
 * sizes come first, since setting either one builds a new grid of empty cells; widths and contents
 * are filled in after that. InsertTable then has tableText turn the grid into RTF and wraps it as
 * a small document of its own.
 */
#include "results/editor/clsRTFtable.h"

#include "platform/rtf/Insert.h"
#include "platform/types/RuntimeError.h"
#include "platform/ui/RichTextBox.h"

#include <QTextCursor>
#include <limits>
#include <stdexcept>

namespace {

// Indexes count from 1. The reference returned is to the stored pointer itself, so a caller can
// replace the item or set it to null.
template <class T> std::shared_ptr<T> &at(std::vector<std::shared_ptr<T>> &items, int index)
{
    if (index < 1 || index > int(items.size()))
        throw std::out_of_range("Subscript out of range");
    return items[size_t(index - 1)];
}

// Text as RTF: the three syntax characters escaped, line ends as \par, anything above 127 as \uN.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += QLatin1Char('\\') + c;
        else if (u == '\n')
            out += QLatin1String("\\par ");
        else if (u == '\r')
            continue;
        else if (u > 127)
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        else
            out += c;
    }
    return out;
}

} // namespace

std::shared_ptr<clsCell> &clsRTFtable::Cell(int row, int column)
{
    if (row < 1 || row > Rows() || column < 1 || column > Columns())
        throw std::out_of_range("Subscript out of range");
    // Cells lie row by row: with 3 columns, row 2 column 1 is at index 3. tableText counts the
    // same way.
    return m_cells[size_t((row - 1) * Columns() + (column - 1))];
}

std::shared_ptr<clsRow> &clsRTFtable::Row(int row)
{
    return at(m_rows, row);
}

std::shared_ptr<clsColumn> &clsRTFtable::Column(int column)
{
    return at(m_columns, column);
}

void clsRTFtable::setRows(qint16 rows)
{
    // The existing rows are discarded, not resized, and the cells with their contents are replaced
    // too.
    ReleaseRows();
    for (int i = 0; i < rows; ++i)
        m_rows.push_back(std::make_shared<clsRow>());
    CreateCells();
}

void clsRTFtable::setColumns(qint16 columns)
{
    ReleaseColumns();
    for (int i = 0; i < columns; ++i)
        m_columns.push_back(std::make_shared<clsColumn>());
    CreateCells();
}

void clsRTFtable::ReleaseColumns()
{
    m_columns.clear();
}

void clsRTFtable::ReleaseRows()
{
    m_rows.clear();
}

void clsRTFtable::ReleaseCells()
{
    m_cells.clear();
}

void clsRTFtable::CreateCells()
{
    // When rows and columns are first set, the earlier call stops here because the other count is
    // still zero; the later one makes the grid.
    if (Rows() == 0 || Columns() == 0)
        return;
    ReleaseCells();
    for (int i = 0; i < Rows() * Columns(); ++i)
        m_cells.push_back(std::make_shared<clsCell>());
}

QString clsRTFtable::tableText() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString t = QStringLiteral("\\par \\trowd");
    if (isCentered)
        t += QLatin1String("\\trqc");
    t += QStringLiteral("\\trgaph108\\trleft%1").arg(xLeft);
    qint64 edge = xLeft;
    for (const auto &column : m_columns) {
        // \cellx takes the right edge of a cell, not its width: a left edge of 100 with widths
        // 1000 and 2000 gives 1100 and 3100. The sum is 64-bit so that the range check sees the
        // true value. A null column adds no width.
        edge += column ? column->xWidth : 0;
        if (edge > std::numeric_limits<qint32>::max() || edge < std::numeric_limits<qint32>::min())
            throw rt::RuntimeError(rt::Overflow);
        t += QStringLiteral("\\cellx%1").arg(edge);
    }
    t += QLatin1String("\\pard");
    for (int r = 0; r < Rows(); ++r) {
        QString row = QStringLiteral("\\intbl");
        for (int c = 0; c < Columns(); ++c) {
            const std::shared_ptr<clsCell> &cell = m_cells[size_t(r * Columns() + c)];
            // The blank ends the control word before it; without it, a text starting with letters
            // would be read as part of that word.
            row += ' ';
            if (cell && cell->Contents.isValid())
                row += escaped(cell->Contents.toString());
            row += QLatin1String("\\cell");
        }
        t += row + QLatin1String("\\row") + crlf;
    }
    t += QLatin1String("\\pard") + crlf + QLatin1String("\\par") + crlf;
    return t;
}

void clsRTFtable::InsertTable(RichTextBox &box) const
{
    if (Rows() == 0 || Columns() == 0)
        return;
    // Only the caret's place gets the table: the rest of the document, euro signs and all, is
    // left as it was.
    QTextCursor cursor = box.textCursor();
    rtf::insert(cursor, QStringLiteral("{\\rtf1 ") + tableText() + QLatin1Char('}'));
    // The insertion worked on a local cursor, so the box is given it back to take over its
    // position.
    box.setTextCursor(cursor);
}
