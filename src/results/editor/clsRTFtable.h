#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class RichTextBox;

// One column of a table the builder writes: its width in twips.
class clsColumn
{
public:
    qint32 xWidth = 1600;
};

// One cell: its contents, text or empty.
class clsCell
{
public:
    QVariant Contents;
};

class clsRow
{
};

// The table builder of the result editors: a grid of rows, columns and cells written as one RTF
// table at the caret of an editor box. Each window keeps one builder for its life; every
// insertion sets its dimensions anew.
class clsRTFtable
{
public:
    clsRTFtable() = default;
    clsRTFtable(const clsRTFtable &) = delete;
    clsRTFtable &operator=(const clsRTFtable &) = delete;

    qint32 xLeft = 36;       // twips: the row's left offset and the origin of the cell edges
    bool isCentered = false;

    // Rows, columns and cells count from 1; an index outside the grid throws std::out_of_range.
    // Each can be read and replaced by another object.
    std::shared_ptr<clsCell> &Cell(int row, int column);
    std::shared_ptr<clsRow> &Row(int row);
    std::shared_ptr<clsColumn> &Column(int column);

    qint16 Rows() const { return qint16(m_rows.size()); }
    qint16 Columns() const { return qint16(m_columns.size()); }
    // Each rebuilds the grid: every cell's contents are dropped, and with Columns every width.
    void setRows(qint16 rows);
    void setColumns(qint16 columns);

    // The table as RTF, in the form the editors have always written: the row definition once,
    // then the rows, CR LF between them, an empty paragraph before and after. Cell contents are
    // escaped for RTF. Edges beyond the 32-bit range of twips throw rt::RuntimeError(Overflow).
    QString tableText() const;
    // Puts the table at the box's caret, replacing its selection; nothing without rows or
    // columns. The caret is left after the table.
    void InsertTable(RichTextBox &box) const;

private:
    void ReleaseColumns();
    void ReleaseRows();
    void ReleaseCells();
    void CreateCells();

    std::vector<std::shared_ptr<clsRow>> m_rows;
    std::vector<std::shared_ptr<clsColumn>> m_columns;
    std::vector<std::shared_ptr<clsCell>> m_cells;  // row after row
};
