#pragma once
#include <QColor>
#include <QWidget>
#include <vector>

class QKeyEvent;
class QTableWidget;
class QTableWidgetItem;
namespace db { class Recordset; }
class FlexTable;

// The flex grid of the old windows, over a QTableWidget, speaking the grid's own vocabulary:
// rows and columns are counted from the top-left cell, fixed ones included; TextMatrix(row, col)
// is a cell's text; Row and Col are the current cell, RowSel and ColSel the other end of the
// selection; widths and heights are in twips. Every cell holds text.
//
// Fixed row 0 is the table's header, so it stays in view while the rows scroll (one fixed row
// at most). Fixed columns are ordinary columns drawn like the header, which the cursor never
// enters. Bad indices throw std::out_of_range, bad sizes std::invalid_argument, as the old
// control raised an error.
//
// Moving the cursor in code (setRow, setCol) raises no event: the windows' steps run once per
// move, called by the code that moves. A move by the user (click, arrow keys) raises LeaveCell
// while Row and Col still name the old cell, then EnterCell on the new one; a click then raises
// MouseUp and Click.
class FlexGrid : public QWidget
{
    Q_OBJECT
public:
    // The old control measured in twips; at the 96 logical dots per inch Qt lays out in, a pixel
    // is 15 twips. Every conversion goes through these two.
    static constexpr int TwipsPerPixel = 15;
    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels);
    // The character code the old KeyPress event gave for a key: 13 Enter, 27 Escape,
    // 8 Backspace, the character of a typed key; 0 for a key that types no character.
    static int keyAscii(const QKeyEvent &event);

    // Sort orders, numbered as the old control numbered them. "Generic" compares two numbers as
    // numbers and anything else as text without regard to case; "Numeric" compares the leading
    // numbers of the texts.
    enum SortOrder { GenericAscending = 1, GenericDescending, NumericAscending, NumericDescending,
                     StringNoCaseAscending, StringNoCaseDescending, StringAscending, StringDescending };
    enum SelectionMode { SelectionFree, SelectionByRow };

    explicit FlexGrid(QWidget *parent = nullptr);     // 2 rows, 2 columns, 1 fixed row, 1 fixed column
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int rows);                            // at least FixedRows; new rows are empty
    int Cols() const;
    void setCols(int cols);                            // at least FixedCols
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);                       // 0 or 1
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString Text() const { return TextMatrix(m_row, m_col); }        // the current cell
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    int Row() const { return m_row; }
    void setRow(int row);                              // also makes RowSel the same row
    int Col() const { return m_col; }
    void setCol(int col);                              // also makes ColSel the same column
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode);

    int ColWidth(int col) const;                       // twips; 0 for a hidden column
    void setColWidth(int col, int twips);              // 0 hides the column, -1 gives the default width
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);             // 0 hides the row (row 0: the header row)
    // A column's alignment; none set is "general": numbers to the right, other text to the left.
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // Colours of the current cell. An invalid colour stands for the grid's default.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    // Colours of the selected cells; an invalid colour gives back the default.
    void setForeColorSel(const QColor &color);
    void setBackColorSel(const QColor &color);

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);                       // off while many cells change

    // Empties every cell, fixed ones included, and drops cell colours; sizes stay.
    void Clear();
    // A new row at `index` (the end when -1) whose cells from column 0 take the tab-separated
    // fields of `text`; fields beyond the last column are dropped.
    void AddItem(const QString &text, int index = -1);
    void RemoveItem(int row);
    // Headers of row 0 separated by "|", each optionally led by "<" (left), "^" (centre) or
    // ">" (right) for its column; the number of headers becomes Cols and each column is made
    // wide enough for its header.
    void setFormatString(const QString &format);
    // Sorts the rows from Row to RowSel (all rows below the fixed ones when the range touches a
    // fixed row) by the columns from Col to ColSel, left first. Cells keep their colours.
    void setSort(int order);

    // The rows of a recordset fill the grid from column `firstCol` on, its field names heading
    // row 0; the grid gets one row per record below the fixed rows and one column per field
    // after `firstCol`; earlier contents are cleared. NULL shows as "".
    void bindRecordset(const db::Recordset &rs, int firstCol = 1);

    // Where a cell lies, in the grid's own coordinates (for a widget laid over it); an empty
    // rectangle for a hidden cell. ensureVisible scrolls a data cell into view.
    QRect cellRect(int row, int col) const;
    QRect CellRect() const { return cellRect(m_row, m_col); }
    void ensureVisible(int row, int col);
    // The first row below the fixed ones that is in view (FixedRows when the grid has none).
    int TopRow() const;
    // The cell under the mouse at the last press or release (row 0 for the header).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    // Whether the press of the latest click moved the cursor (and raised LeaveCell and EnterCell);
    // a press on the cell the cursor stands on raises neither.
    bool PressMovedCursor() const { return m_pressMoved; }

Q_SIGNALS:
    void Click();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void MouseUp(Qt::MouseButton button);
    // Any key. A key whose handlers hid the grid (a pick list closed by its Enter or Escape)
    // ends there: it goes on to nothing else, KeyPress included.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A key that types a character, before anything else sees it; setting *keyAscii to 0, or
    // hiding the grid, swallows the key, otherwise it goes on to the window (default and cancel
    // buttons). A
    // pointer, not a reference, so that handlers connected through ui::connect can change it.
    void KeyPress(int *keyAscii);

private:
    friend class FlexTable;
    friend class FlexDelegate;

    void checkCell(int row, int col) const;
    QTableWidgetItem *cell(int row, int col) const;
    QTableWidgetItem *ensureCell(int row, int col);
    void showCurrent();
    void userMoveTo(int row, int col);
    void userExtendTo(int row, int col);
    void resetHeaderItems(int fromCol);
    QColor currentCellColor(int role) const;
    void setCurrentCellColor(int role, const QColor &color);
    void setSelectionColor(int role, const QColor &color);

    FlexTable *m_table = nullptr;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_pressMoved = false;
    bool m_redraw = true;
    int m_headerHeight = -1;                           // twips as set for row 0; -1 default, 0 hidden
    SelectionMode m_selectionMode = SelectionFree;
    std::vector<int> m_colWidths;                      // twips as set; -1 for the default width
    std::vector<Qt::Alignment> m_colAlignments;
};
