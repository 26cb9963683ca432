/*
 * Gives a QTableWidget the row and column numbering, cursor and events of a grid whose header is
 * row 0. With a fixed row, the table's horizontal header holds grid row 0 and grid row r is table
 * row r - m_fixedRows; without one the two numberings agree. FlexGrid owns the cursor (m_row,
 * m_col) and the far end of the selection (m_rowSel, m_colSel), and showCurrent copies them to the
 * table after a change. FlexTable turns mouse and keys into userMoveTo and userExtendTo;
 * userMoveTo raises LeaveCell and EnterCell, while moves made in code raise neither. Sizes are
 * twips outside and pixels inside.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/db/Recordset.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TypedTextDelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>
#include <stdexcept>

namespace {

constexpr int DefaultColWidthTwips = 960;
constexpr int DefaultRowHeightTwips = 300;
// Room added to the width of a header's text when setFormatString sizes a column.
constexpr int HeaderPaddingPixels = 12;

std::out_of_range badCell(int row, int col, int rows, int cols)
{
    return std::out_of_range(QStringLiteral("Subscript out of range: cell (%1, %2) of a grid of %3 rows and %4 columns")
                                 .arg(row).arg(col).arg(rows).arg(cols).toStdString());
}

} // namespace

// The table under the grid. It takes the mouse and the cursor keys itself, so that the cursor
// moves only as the old grid moved it (never into a fixed column) and each move raises the
// grid's cell events exactly once.
class FlexTable : public QTableWidget
{
public:
    explicit FlexTable(FlexGrid *grid) : QTableWidget(grid), m_grid(grid)
    {
        // Mouse events on the header go to the header's own viewport and not to this table, so a
        // filter has to catch them there.
        horizontalHeader()->viewport()->installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The mouse cell is noted before anything is decided, so it is up to date for a refused
        // press too.
        const QModelIndex index = noteMouse(event->position().toPoint());
        // A click on another line leaves the cell being typed in as its Enter would: refused, the
        // cursor stays where it is and the click is dropped whole (its release and a double click
        // on it act on nothing). A click on another cell of the same line leaves the cell as the
        // window's leaving steps leave it.
        m_refused = event->button() == Qt::LeftButton && leavesTheLine(index) && !ui::endOpenCellsForPress(*m_grid);
        if (m_refused) {
            // Clears what an earlier press left in the flag, as this one moves nothing.
            m_grid->m_pressMoved = false;
            event->accept();
            return;
        }
        // Done before goTo, so another widget has lost the keyboard by the time LeaveCell is
        // raised. The list of hidden editors is taken after it, and so includes an editor that
        // hides on losing the focus.
        setFocus(Qt::MouseFocusReason);
        m_closedEditors.clear();
        for (FlexGridEditor *editor : m_grid->findChildren<FlexGridEditor *>(Qt::FindDirectChildrenOnly))
            if (editor->isHidden())
                m_closedEditors.push_back(editor);
        if (event->button() == Qt::LeftButton) {
            const int row = m_grid->Row();
            const int col = m_grid->Col();
            // goTo answers false for a fixed column or the empty area, and then no drag starts.
            m_dragging = goTo(index, event->modifiers() & Qt::ShiftModifier);
            // The cursor is compared instead of using goTo's answer: a click on the current cell
            // is accepted without a move, and handlers of the cell events may put the cursor
            // elsewhere.
            m_grid->m_pressMoved = m_grid->Row() != row || m_grid->Col() != col;
        }
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A drag stretches the selection from the cell pressed. Over a fixed column or outside the
        // cells goTo refuses, and the selection stays as it was.
        if (m_dragging && (event->buttons() & Qt::LeftButton))
            goTo(indexAt(event->position().toPoint()), true);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The flag is not reset here: Qt sends press, release, double click, release, so it must
        // last until the next press decides anew.
        if (m_refused) {
            m_dragging = false;
            event->accept();
            return;
        }
        noteMouse(event->position().toPoint());
        m_dragging = false;
        event->accept();
        Q_EMIT m_grid->MouseUp(event->button());
        if (event->button() != Qt::LeftButton)
            return;
        // A Click handler may destroy the grid, and this table with it. What is needed afterwards
        // therefore sits in local guarded pointers, and no member is touched after the signal.
        const QPointer<FlexGrid> grid(m_grid);
        // Taking the list empties the member, so these editors are not looked at again on a later
        // release. Of them, only one now shown and holding its window's focus gets its text
        // selected.
        const std::vector<QPointer<FlexGridEditor>> closed = std::exchange(m_closedEditors, {});
        Q_EMIT m_grid->Click();
        // The editor the click laid over a cell (the current cell clicked, or one the click moved
        // to) shows its text selected: what the clerk types next replaces it instead of being added
        // to it. What the cell holds stays as it is until a key is typed.
        for (const QPointer<FlexGridEditor> &editor : closed)
            if (grid && editor && !editor->isHidden() && editor->window()->focusWidget() == editor)
                editor->selectWholeText();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (m_refused) {
            event->accept();
            return;
        }
        noteMouse(event->position().toPoint());
        event->accept();
        if (event->button() == Qt::LeftButton)
            Q_EMIT m_grid->DblClick();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Handlers of KeyDown and KeyPress may hide or destroy the grid, so the pointer is guarded
        // and the visibility is recorded before the first signal.
        const QPointer<FlexGrid> grid(m_grid);
        const bool shown = m_grid->isVisible();
        Q_EMIT m_grid->KeyDown(event->key(), event->modifiers());
        if (closedItsList(grid, shown, *event))
            return;
        CursorAction action;
        switch (event->key()) {
        case Qt::Key_Up: action = MoveUp; break;
        case Qt::Key_Down: action = MoveDown; break;
        case Qt::Key_Left: action = MoveLeft; break;
        case Qt::Key_Right: action = MoveRight; break;
        case Qt::Key_PageUp: action = MovePageUp; break;
        case Qt::Key_PageDown: action = MovePageDown; break;
        default: {
            // KeyPress gets the address of the number, and a handler swallows the key by setting
            // it to 0. Escape sends 27: set to 0, the event ends here; left at 27 or changed to
            // another nonzero number, it goes on to the parent. A key without a number, such as
            // F5, raises no KeyPress and goes on as well.
            const int typed = FlexGrid::keyAscii(*event);
            int key = typed;
            if (typed != 0)
                Q_EMIT m_grid->KeyPress(&key);
            if (closedItsList(grid, shown, *event))
                return;
            if (typed != 0 && key == 0)
                event->accept();
            else
                event->ignore();                           // on to the window and its buttons
            return;
        }
        }
        // moveCursor only works out the target cell; the move is made by goTo, so that it raises
        // the grid's events. With no current cell the target may lie in a fixed column, which goTo
        // would refuse, so it is shifted: with one fixed column and m_col 0, column 1 is taken.
        QModelIndex to = moveCursor(action, event->modifiers());
        // From no line current the keys go to the first line, in the grid's column.
        if (!currentIndex().isValid() && to.isValid() && to.column() < m_grid->m_fixedCols
            && m_grid->m_fixedCols < m_grid->Cols())
            to = to.siblingAtColumn(std::max(m_grid->m_col, m_grid->m_fixedCols));
        // Left from the first free column aims at a fixed one and is refused: the cursor stays,
        // yet the key counts as used.
        goTo(to, event->modifiers() & Qt::ShiftModifier);
        event->accept();
    }

    // The table, taking the keyboard with no current cell, would make its first cell current: with
    // no line current in the grid it stays without one.
    void focusInEvent(QFocusEvent *event) override
    {
        QTableWidget::focusInEvent(event);
        // A cursor row inside the fixed rows is how the grid says that no line is current. The
        // base class has to run first, as it is what sets the unwanted cell.
        if (m_grid->m_row < m_grid->m_fixedRows && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    // A grid shown as a pick list closes on the keys its window handles (Enter chooses, Escape
    // puts it away): a key that closed it, hiding the grid or the panel that holds it, was the
    // list's and ends there. It reaches neither the window's default button nor its Escape, so
    // one key is one action and the window stays.
    static bool closedItsList(const QPointer<FlexGrid> &grid, bool shownBefore, QKeyEvent &event)
    {
        // The key closed the list if the grid is gone, or was visible before and is not now. A
        // grid that was hidden all along does not count. The pointer is tested first because the
        // grid may have been destroyed.
        if (grid && (grid->isVisible() || !shownBefore))
            return false;
        event.accept();
        return true;
    }

    // Presses on the header row are the grid's too (row 0), and never select a column.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Only these three events are taken over; others, such as moves and repaints, reach the
        // base class.
        if (watched == horizontalHeader()->viewport()
            && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_grid->m_mouseRow = 0;
            // Past the last column this gives -1.
            m_grid->m_mouseCol = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            // Header clicks raise the signals without moving the cursor, so handlers learn the
            // place from the noted mouse cell and not from Row and Col.
            if (type == QEvent::MouseButtonRelease) {
                Q_EMIT m_grid->MouseUp(mouse->button());
                if (mouse->button() == Qt::LeftButton)
                    Q_EMIT m_grid->Click();
            } else if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
                Q_EMIT m_grid->DblClick();
            }
            // The header never sees the press, so dragging a column's border does not start a
            // resize either.
            return true;
        }
        return QTableWidget::eventFilter(watched, event);
    }

private:
    bool leavesTheLine(const QModelIndex &index) const
    {
        // Presses that goTo would refuse, on a fixed column or outside the cells, leave no line
        // and so do not end an open cell.
        return index.isValid() && index.column() >= m_grid->m_fixedCols
               && index.row() + m_grid->m_fixedRows != m_grid->Row();
    }

    // Moves the cursor to a cell, or stretches the selection to it; a fixed column is refused.
    bool goTo(const QModelIndex &index, bool extend)
    {
        if (!index.isValid() || index.column() < m_grid->m_fixedCols)
            return false;
        // With one fixed row, table row 0 is grid row 1.
        const int row = index.row() + m_grid->m_fixedRows;
        if (extend)
            m_grid->userExtendTo(row, index.column());
        else
            m_grid->userMoveTo(row, index.column());
        return true;
    }

    QModelIndex noteMouse(const QPoint &position)
    {
        const QModelIndex index = indexAt(position);
        // Both numbers become -1 when the mouse is over no cell.
        m_grid->m_mouseRow = index.isValid() ? index.row() + m_grid->m_fixedRows : -1;
        m_grid->m_mouseCol = index.isValid() ? index.column() : -1;
        return index;
    }

    FlexGrid *m_grid;
    // Set by a left press that goTo accepted and cleared by the release; mouse moves stretch the
    // selection only in between.
    bool m_dragging = false;
    // The latest press was refused: the open cell it would have left refused its Enter.
    bool m_refused = false;
    // The grid's editors closed as the button went down: those the click opens.
    std::vector<QPointer<FlexGridEditor>> m_closedEditors;
};

// Draws fixed columns like the header and aligns text the "general" way unless told otherwise;
// a cell shows its text as it was typed.
class FlexDelegate : public ui::TypedTextDelegate
{
public:
    explicit FlexDelegate(FlexGrid *grid) : ui::TypedTextDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills in option->text, which the alignment below is worked out from.
        ui::TypedTextDelegate::initStyleOption(option, index);
        const int col = index.column();
        // An alignment set on the cell itself wins over the column's.
        if (!index.data(Qt::TextAlignmentRole).isValid()) {
            // A column alignment without a horizontal part is completed from the text: "12.5" goes
            // right, "abc" left. A missing vertical part becomes centred.
            Qt::Alignment alignment = m_grid->m_colAlignments[col];
            if (!(alignment & Qt::AlignHorizontal_Mask))
                alignment |= rt::IsNumeric(option->text) ? Qt::AlignRight : Qt::AlignLeft;
            if (!(alignment & Qt::AlignVertical_Mask))
                alignment |= Qt::AlignVCenter;
            option->displayAlignment = alignment;
        }
        // A fixed column never looks selected, even when selection by row covers it, and takes the
        // button colour unless the cell has a background of its own.
        if (col < m_grid->m_fixedCols) {
            option->state &= ~QStyle::State_Selected;
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = option->palette.button();
        }
    }

private:
    FlexGrid *m_grid;
};

int FlexGrid::twipsToPixels(int twips)
{
    // Adding half a pixel before the integer division rounds to the nearest pixel.
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

int FlexGrid::pixelsToTwips(int pixels)
{
    // Exact, so pixels turned into twips and back are unchanged, whereas twips turned into pixels
    // and back come out as whole pixels.
    return pixels * TwipsPerPixel;
}

int FlexGrid::keyAscii(const QKeyEvent &event)
{
    // These keys are told by key code, because their numbers lie below 32 and the text test
    // further down lets nothing under 32 through.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = event.text();
    // One printable character gives its UTF-16 number, so "a" gives 97. Arrows and function keys,
    // which carry no text, and control characters give 0, which keyPressEvent reads as no
    // KeyPress.
    return text.size() == 1 && text[0].unicode() >= 32 && text[0] != QChar(127) ? text[0].unicode() : 0;
}

FlexGrid::FlexGrid(QWidget *parent)
    : QWidget(parent), m_table(new FlexTable(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // Focus given to the grid lands on the table, which handles the keys.
    setFocusProxy(m_table);

    // The table's own cell editor never opens by itself, and Tab leaves the grid instead of
    // walking through its cells.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setAutoScroll(false);              // moving the cursor in code does not scroll
    m_table->setItemDelegate(new FlexDelegate(this));
    m_table->verticalHeader()->hide();
    // A minimum of 0 lets rows and columns be made smaller than the style would allow.
    m_table->verticalHeader()->setMinimumSectionSize(0);
    m_table->verticalHeader()->setDefaultSectionSize(twipsToPixels(DefaultRowHeightTwips));
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(0);
    header->setDefaultSectionSize(twipsToPixels(DefaultColWidthTwips));

    m_table->setRowCount(1);
    // Goes through setCols and not straight to the table, so that the widths, alignments and
    // header items exist for both columns.
    setCols(2);
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const
{
    return m_fixedRows + m_table->rowCount();
}

void FlexGrid::setRows(int rows)
{
    // rows counts the fixed row, so a value equal to m_fixedRows leaves the header alone.
    if (rows < m_fixedRows)
        throw std::invalid_argument("a grid has at least its fixed rows");
    m_table->setRowCount(rows - m_fixedRows);
    // A cursor on row 7 lands on row 4 when the grid shrinks to 5 rows. The inner max keeps the
    // upper bound at 0 for a grid without rows, as clamp needs bounds in order.
    m_row = std::clamp(m_row, 0, std::max(rows - 1, 0));
    m_rowSel = std::clamp(m_rowSel, 0, std::max(rows - 1, 0));
    showCurrent();
}

int FlexGrid::Cols() const
{
    return m_table->columnCount();
}

void FlexGrid::setCols(int cols)
{
    if (cols < m_fixedCols || cols < 0)
        throw std::invalid_argument("a grid has at least its fixed columns");
    const int before = Cols();
    m_table->setColumnCount(cols);
    // New columns start at -1, the default width. Both vectors must be as long as the column
    // count, because the delegate and the width methods index them by column.
    m_colWidths.resize(cols, -1);
    m_colAlignments.resize(cols);
    // Only columns added now get blank headers; the captions of the others stay.
    resetHeaderItems(before);
    m_col = std::clamp(m_col, 0, std::max(cols - 1, 0));
    m_colSel = std::clamp(m_colSel, 0, std::max(cols - 1, 0));
    showCurrent();
}

void FlexGrid::setFixedRows(int rows)
{
    // The table's header can stand for a single row, hence the limit of one.
    if (rows < 0 || rows > 1 || rows > Rows())
        throw std::invalid_argument("a grid has one fixed row at most, and no more than its rows");
    if (rows == m_fixedRows)
        return;
    if (rows == 1) {
        for (int c = 0; c < Cols(); ++c) {
            // Row 0's items move to the header with their text and formatting, and the emptied row
            // is removed, so Rows() is the same before and after. takeItem hands over ownership
            // and gives null for a cell never written, which gets a blank item instead.
            QTableWidgetItem *item = m_table->takeItem(0, c);
            m_table->setHorizontalHeaderItem(c, item ? item : new QTableWidgetItem);
        }
        m_table->removeRow(0);
    } else {
        m_table->insertRow(0);
        // The way back: the header items become a new first row, and the header gets blank items
        // in their place.
        for (int c = 0; c < Cols(); ++c)
            m_table->setItem(0, c, m_table->takeHorizontalHeaderItem(c));
        resetHeaderItems(0);
    }
    m_fixedRows = rows;
    // A header height of 0, set earlier through setRowHeight, keeps the header hidden.
    m_table->horizontalHeader()->setVisible(m_fixedRows == 1 && m_headerHeight != 0);
    // The cursor leaves the row that became fixed if there is a free row to go to; otherwise it
    // stays, meaning no line is current.
    if (m_row < m_fixedRows && Rows() > m_fixedRows)
        m_row = m_rowSel = m_fixedRows;
    showCurrent();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > Cols())
        throw std::invalid_argument("a grid has no more fixed columns than columns");
    m_fixedCols = cols;
    // With every column fixed there is no free one to move to, and the cursor stays put.
    if (m_col < m_fixedCols && m_fixedCols < Cols())
        m_col = m_colSel = m_fixedCols;
    showCurrent();
    m_table->viewport()->update();
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw badCell(row, col, Rows(), Cols());
}

QTableWidgetItem *FlexGrid::cell(int row, int col) const
{
    // Null means the cell was never written, so callers must test for it or use ensureCell. The
    // position must have been checked before.
    return row < m_fixedRows ? m_table->horizontalHeaderItem(col) : m_table->item(row - m_fixedRows, col);
}

QTableWidgetItem *FlexGrid::ensureCell(int row, int col)
{
    if (QTableWidgetItem *item = cell(row, col))
        return item;
    auto *item = new QTableWidgetItem;
    if (row < m_fixedRows)
        m_table->setHorizontalHeaderItem(col, item);
    else
        m_table->setItem(row - m_fixedRows, col, item);
    // The table or its header owns the new item; callers only borrow it.
    return item;
}

void FlexGrid::resetHeaderItems(int fromCol)
{
    // A column without a header item would show its number.
    for (int c = fromCol; c < Cols(); ++c)
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem *item = cell(row, col);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    // An empty text for a cell without an item needs no item, as TextMatrix reads both as empty.
    if (text.isEmpty() && !cell(row, col))
        return;
    ensureCell(row, col)->setText(text);
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        throw badCell(row, m_col, Rows(), Cols());
    // Collapses the selection to one row but leaves its columns as they are; setCol does the
    // reverse.
    m_row = m_rowSel = row;
    showCurrent();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        throw badCell(m_row, col, Rows(), Cols());
    m_col = m_colSel = col;
    showCurrent();
}

void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= Rows())
        throw badCell(row, m_colSel, Rows(), Cols());
    // Only the far end moves; the cursor stays as the other end, and the two may be in either
    // order.
    m_rowSel = row;
    showCurrent();
}

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= Cols())
        throw badCell(m_rowSel, col, Rows(), Cols());
    m_colSel = col;
    showCurrent();
}

void FlexGrid::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    showCurrent();
}

// The table shows the grid's cursor and selection; it never decides them.
void FlexGrid::showCurrent()
{
    // setRangeSelected adds to what is selected, so the old range has to go first.
    m_table->clearSelection();
    if (m_row < m_fixedRows || m_row >= Rows() || m_col >= Cols() || Cols() == 0) {
        // No line is current: the table marks none, not even with the frame of its focus.
        m_table->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // NoUpdate sets the current cell without selecting it; the range is marked separately below.
    m_table->setCurrentCell(m_row - m_fixedRows, m_col, QItemSelectionModel::NoUpdate);
    // With one fixed row, m_row 5 and m_rowSel 2 mark table rows 1 to 4. The outer max keeps a far
    // end in the header from giving a negative row.
    const int top = std::max(std::min(m_row, m_rowSel), m_fixedRows) - m_fixedRows;
    const int bottom = std::max(m_row, m_rowSel) - m_fixedRows;
    // Selection by row widens only the marking; m_col and m_colSel keep the columns that setSort
    // takes as its keys.
    const bool byRow = m_selectionMode == SelectionByRow;
    const int left = byRow ? 0 : std::min(m_col, m_colSel);
    const int right = byRow ? Cols() - 1 : std::max(m_col, m_colSel);
    m_table->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

void FlexGrid::userMoveTo(int row, int col)
{
    // Moving to the current cell raises no events and only collapses a stretched selection.
    if (row == m_row && col == m_col) {
        m_rowSel = row;
        m_colSel = col;
        showCurrent();
        return;
    }
    // Raised while m_row and m_col still name the old cell, so a handler can read or store what is
    // being left. EnterCell comes last, when the cursor and the view are in their new place.
    Q_EMIT LeaveCell();
    if (row >= Rows() || col >= Cols())
        return;                                     // the leaving step changed the grid
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    showCurrent();
    ensureVisible(row, col);
    Q_EMIT EnterCell();
}

void FlexGrid::userExtendTo(int row, int col)
{
    // The cursor stays as the anchor, and no cell events are raised, since the current cell is the
    // same.
    m_rowSel = row;
    m_colSel = col;
    showCurrent();
    ensureVisible(row, col);
}

int FlexGrid::ColWidth(int col) const
{
    // Checking against row 0 means that the column methods also need a grid with at least one row.
    checkCell(0, col);
    const int twips = m_colWidths[col];
    // A width that was set comes back in the twips given, not rounded to pixels; -1 comes back as
    // the default's real width.
    return twips >= 0 ? twips : pixelsToTwips(m_table->horizontalHeader()->defaultSectionSize());
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCell(0, col);
    if (twips < -1)
        throw std::invalid_argument("a column width is 0 or more twips, or -1 for the default");
    m_colWidths[col] = twips;
    // A width of 0 is kept as a hidden column, and any other value shows the column again.
    m_table->setColumnHidden(col, twips == 0);
    if (twips != 0)
        m_table->setColumnWidth(col, twips < 0 ? m_table->horizontalHeader()->defaultSectionSize() : twipsToPixels(twips));
}

int FlexGrid::RowHeight(int row) const
{
    checkCell(row, 0);
    if (row < m_fixedRows) {
        // The header's height is rounded to whole pixels as shown, like the data rows; when none
        // was set, the height the header asks for is answered.
        if (m_headerHeight >= 0)
            return pixelsToTwips(twipsToPixels(m_headerHeight));
        return pixelsToTwips(m_table->horizontalHeader()->sizeHint().height());
    }
    const int r = row - m_fixedRows;
    return m_table->isRowHidden(r) ? 0 : pixelsToTwips(m_table->rowHeight(r));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkCell(row, 0);
    if (twips < -1)
        throw std::invalid_argument("a row height is 0 or more twips, or -1 for the default");
    if (row < m_fixedRows) {
        QHeaderView *header = m_table->horizontalHeader();
        // Remembered apart from the header, because setFixedRows needs it when it decides whether
        // to show the header again.
        m_headerHeight = twips;
        header->setVisible(twips != 0);
        if (twips > 0) {
            header->setFixedHeight(twipsToPixels(twips));
        } else {
            // setFixedHeight sets both limits, so both must be released before the header can find
            // its own height again.
            header->setMinimumHeight(0);
            header->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        return;
    }
    const int r = row - m_fixedRows;
    m_table->setRowHidden(r, twips == 0);
    if (twips != 0)
        m_table->setRowHeight(r, twips < 0 ? m_table->verticalHeader()->defaultSectionSize() : twipsToPixels(twips));
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    checkCell(0, col);
    return m_colAlignments[col];
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    checkCell(0, col);
    m_colAlignments[col] = alignment;
    // The delegate reads the alignment while painting, so a repaint is enough and no cell item
    // changes.
    m_table->viewport()->update();
}

QColor FlexGrid::currentCellColor(int role) const
{
    checkCell(m_row, m_col);
    const QTableWidgetItem *item = cell(m_row, m_col);
    const QVariant brush = item ? item->data(role) : QVariant();
    // An invalid colour means that the cell has none of its own.
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

void FlexGrid::setCurrentCellColor(int role, const QColor &color)
{
    checkCell(m_row, m_col);
    // An invalid colour stores an empty value, which removes the cell's own colour; the delegate
    // then draws it as though none had been set.
    ensureCell(m_row, m_col)->setData(role, color.isValid() ? QVariant::fromValue(QBrush(color)) : QVariant());
}

void FlexGrid::setSelectionColor(int role, const QColor &color)
{
    const auto paletteRole = QPalette::ColorRole(role);
    QPalette p = m_table->palette();
    // An invalid colour goes back to the one in the grid's own palette, which is never changed
    // here.
    p.setColor(paletteRole, color.isValid() ? color : palette().color(paletteRole));
    m_table->setPalette(p);
}

QColor FlexGrid::CellBackColor() const { return currentCellColor(Qt::BackgroundRole); }
void FlexGrid::setCellBackColor(const QColor &color) { setCurrentCellColor(Qt::BackgroundRole, color); }
QColor FlexGrid::CellForeColor() const { return currentCellColor(Qt::ForegroundRole); }
void FlexGrid::setCellForeColor(const QColor &color) { setCurrentCellColor(Qt::ForegroundRole, color); }
bool FlexGrid::CellFontBold() const
{
    checkCell(m_row, m_col);
    const QTableWidgetItem *item = cell(m_row, m_col);
    return item && item->font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    checkCell(m_row, m_col);
    QTableWidgetItem *item = ensureCell(m_row, m_col);
    QFont font = item->font();
    font.setBold(bold);
    item->setFont(font);
}

void FlexGrid::setForeColorSel(const QColor &color) { setSelectionColor(QPalette::HighlightedText, color); }
void FlexGrid::setBackColorSel(const QColor &color) { setSelectionColor(QPalette::Highlight, color); }

void FlexGrid::setRedraw(bool redraw)
{
    // Kept so that bindRecordset can put back the caller's setting when it is done.
    m_redraw = redraw;
    m_table->setUpdatesEnabled(redraw);
}

void FlexGrid::Clear()
{
    // Cells lose their text and formats, but the counts, widths and cursor stay. clearContents
    // leaves the header alone, so that is blanked separately.
    m_table->clearContents();
    resetHeaderItems(0);
}

void FlexGrid::AddItem(const QString &text, int index)
{
    // The index is a grid row: -1 appends, and Rows() does the same. A place before the fixed row
    // is refused.
    if (index == -1)
        index = Rows();
    if (index < m_fixedRows || index > Rows())
        throw badCell(index, 0, Rows(), Cols());
    m_table->insertRow(index - m_fixedRows);
    const QStringList fields = text.split(QLatin1Char('\t'));
    // Fields beyond the last column are dropped: "a", "b" and "c" in a grid of two columns write
    // only "a" and "b".
    for (int c = 0; c < std::min(int(fields.size()), Cols()); ++c)
        setTextMatrix(index, c, fields[c]);
    // Inserting a row shifts the table's own current cell, while m_row keeps its number; this
    // marks row m_row again.
    showCurrent();
}

void FlexGrid::RemoveItem(int row)
{
    if (row < m_fixedRows || row >= Rows())
        throw badCell(row, 0, Rows(), Cols());
    m_table->removeRow(row - m_fixedRows);
    setRows(Rows());                                     // keeps the cursor inside the grid
}

void FlexGrid::setFormatString(const QString &format)
{
    // Only the part before the first semicolon is read. "<Name|>Price" makes two columns, "Name"
    // aligned left and "Price" right; an empty format still makes one column.
    const QStringList headers = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    const int cols = int(headers.size());
    // Lowered first, because setCols refuses fewer columns than are fixed.
    if (cols < m_fixedCols)
        setFixedCols(cols);
    setCols(cols);
    // Row 0 must exist, as the cell and width checks below would throw on a grid without rows.
    if (Rows() == 0)
        setRows(1);
    for (int c = 0; c < cols; ++c) {
        QString text = headers[c];
        Qt::Alignment alignment;
        if (text.startsWith(QLatin1Char('<')))
            alignment = Qt::AlignLeft;
        else if (text.startsWith(QLatin1Char('^')))
            alignment = Qt::AlignHCenter;
        else if (text.startsWith(QLatin1Char('>')))
            alignment = Qt::AlignRight;
        // Without a mark the text is taken whole and the column keeps the alignment it had.
        if (alignment) {
            text.remove(0, 1);
            setColAlignment(c, alignment);
        }
        setTextMatrix(0, c, text);
        // The delegate paints only the table's cells, so a header item has to carry the alignment
        // itself.
        if (alignment)
            ensureCell(0, c)->setTextAlignment(alignment | Qt::AlignVCenter);
        // An empty header still gets the padding as its width, so its column stays visible.
        setColWidth(c, pixelsToTwips(fontMetrics().horizontalAdvance(text) + HeaderPaddingPixels));
    }
}

void FlexGrid::setSort(int order)
{
    if (order < GenericAscending || order > StringDescending)
        throw std::invalid_argument("unknown sort order");
    int top = std::min(m_row, m_rowSel);
    int bottom = std::max(m_row, m_rowSel);
    // Sorts the selected rows; when either end of the selection is in the fixed row, all rows
    // below it are sorted.
    if (top < m_fixedRows) {
        top = m_fixedRows;
        bottom = Rows() - 1;
    }
    if (bottom <= top)
        return;
    const int left = std::min(m_col, m_colSel);
    const int right = std::max(m_col, m_colSel);

    struct Line { std::vector<QTableWidgetItem *> cells; QStringList keys; };
    std::vector<Line> lines;
    for (int r = top; r <= bottom; ++r) {
        Line line;
        for (int c = 0; c < Cols(); ++c)
            line.cells.push_back(m_table->takeItem(r - m_fixedRows, c));
        // Keys go from the leftmost selected column to the rightmost, and a later one counts only
        // when the earlier ones are equal. Cells never written sort as empty text.
        for (int c = left; c <= right; ++c)
            line.keys << (line.cells[c] ? line.cells[c]->text() : QString());
        lines.push_back(std::move(line));
    }
    // Relies on the descending orders having even numbers in the enumeration.
    const bool descending = order % 2 == 0;
    auto compareKey = [order](const QString &a, const QString &b) -> int {
        switch (order) {
        case GenericAscending:
        case GenericDescending: {
            const std::optional<double> x = rt::ToNumber(a);
            const std::optional<double> y = rt::ToNumber(b);
            // Two numbers compare by value, so "9" comes before "10"; if either is not a number,
            // both compare as text regardless of case.
            if (x && y)
                return *x < *y ? -1 : *x > *y ? 1 : 0;
            return a.compare(b, Qt::CaseInsensitive);
        }
        case NumericAscending:
        case NumericDescending: {
            const double x = rt::Val(a);
            const double y = rt::Val(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case StringNoCaseAscending:
        case StringNoCaseDescending: return a.compare(b, Qt::CaseInsensitive);
        default: return a.compare(b, Qt::CaseSensitive);
        }
    };
    std::vector<int> sorted(lines.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // Row numbers are sorted and not the lines themselves. Descending turns the comparison round
    // instead of reversing the result, so equal lines keep their order in both directions.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int i, int j) {
        for (qsizetype k = 0; k < lines[i].keys.size(); ++k) {
            const int c = compareKey(lines[i].keys[k], lines[j].keys[k]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    // sorted[i] names the line that goes to the i-th place: {2, 0, 1} puts the third line first.
    // Places without an item stay empty, as their row was emptied above.
    for (int i = 0; i < int(sorted.size()); ++i)
        for (int c = 0; c < Cols(); ++c)
            if (QTableWidgetItem *item = lines[sorted[i]].cells[c])
                m_table->setItem(top - m_fixedRows + i, c, item);
    // The cursor keeps its row number and does not follow the line it was on.
    showCurrent();
}

void FlexGrid::bindRecordset(const db::Recordset &rs, int firstCol)
{
    if (firstCol < 0)
        throw std::invalid_argument("a recordset is bound from a column of the grid");
    const bool redraw = m_redraw;
    setRedraw(false);
    // Comes before the resizing, so that columns left of firstCol, which the loops below do not
    // write, hold no old text.
    Clear();
    const int fields = int(rs.columns().size());
    // firstCol 1 and three fields make four columns; the count never drops below the fixed
    // columns, which setCols would refuse.
    setCols(std::max(firstCol + fields, m_fixedCols));
    setRows(m_fixedRows + rs.count());
    if (m_fixedRows == 1)
        for (int k = 0; k < fields; ++k)
            setTextMatrix(0, firstCol + k, rs.columns()[k]);
    for (int r = 0; r < rs.count(); ++r)
        for (int k = 0; k < fields; ++k)
            setTextMatrix(m_fixedRows + r, firstCol + k, rs.text(r, k));
    // The cursor goes to the first free cell without raising cell events. With no records and a
    // fixed row it rests on row 0, so no line is current.
    m_row = m_rowSel = Rows() > m_fixedRows ? m_fixedRows : 0;
    m_col = m_colSel = Cols() > m_fixedCols ? m_fixedCols : 0;
    showCurrent();
    setRedraw(redraw);
}

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    if (row < m_fixedRows) {
        const QHeaderView *header = m_table->horizontalHeader();
        // A cell that is not shown gives an empty rectangle, so callers test for that before
        // placing anything over it.
        if (header->isHidden() || m_table->isColumnHidden(col))
            return {};
        // Both branches answer in the grid's own coordinates, with scrolling taken into account.
        const QPoint topLeft = header->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(col), 0));
        return QRect(topLeft, QSize(header->sectionSize(col), header->height()));
    }
    const QRect r = m_table->visualRect(m_table->model()->index(row - m_fixedRows, col));
    if (r.isEmpty() || m_table->isRowHidden(row - m_fixedRows) || m_table->isColumnHidden(col))
        return {};
    return QRect(m_table->viewport()->mapTo(this, r.topLeft()), r.size());
}

int FlexGrid::TopRow() const
{
    // rowAt gives -1 when no row lies at the top edge, and the max turns that into the first row.
    // With no data rows the answer equals Rows().
    return m_fixedRows + std::max(m_table->rowAt(0), 0);
}

void FlexGrid::ensureVisible(int row, int col)
{
    checkCell(row, col);
    // The header row never scrolls away, so for it nothing is scrolled, not even sideways.
    // Automatic scrolling is off, which makes this the way user moves keep their cell in view.
    if (row >= m_fixedRows)
        m_table->scrollTo(m_table->model()->index(row - m_fixedRows, col));
}
