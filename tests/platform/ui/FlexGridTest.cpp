/*
 * Drives FlexGrid through its own calls and through real mouse and key events, then compares what
 * the grid reports with what the QTableWidget inside it holds. While one row is fixed, grid row 0
 * is the table's horizontal header, so grid row r is table row r - 1; columns have the same index
 * on both sides. The fixture writes the cell and mouse signals into one log in the order they
 * arrive, and tests compare that log as a whole, clearing it between steps. Tests that send events
 * to the fixture's grid call showGrid first, since they need it laid out and on screen.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// GoogleTest builds a new fixture for each test, so no cursor position, text or log entry carries
// over from one test to the next.
class FlexGridTest : public ::testing::Test
{
protected:
    FlexGridTest()
    {
        // The position is read while the signal is being handled, so a leave entry holds the cell
        // being left and an enter entry the cell arrived at.
        QObject::connect(&grid, &FlexGrid::LeaveCell, [this] { log << QStringLiteral("leave %1,%2").arg(grid.Row()).arg(grid.Col()); });
        QObject::connect(&grid, &FlexGrid::EnterCell, [this] { log << QStringLiteral("enter %1,%2").arg(grid.Row()).arg(grid.Col()); });
        // MouseRow and MouseCol tell where the pointer is, which need not be the cursor: a click
        // on fixed column 0 logs "up 3,0" while the cursor stays at 2,3.
        QObject::connect(&grid, &FlexGrid::MouseUp, [this] { log << QStringLiteral("up %1,%2").arg(grid.MouseRow()).arg(grid.MouseCol()); });
        QObject::connect(&grid, &FlexGrid::Click, [this] { log << QStringLiteral("click"); });
    }

    // Gives access to what is really displayed, as a check on the grid's own answers. Subtract one
    // from a grid row before using it here while row 0 is fixed.
    QTableWidget *table() { return grid.findChild<QTableWidget *>(); }

    // A grid of `rows` x `cols` whose data cells read "r,c".
    void fill(int rows, int cols)
    {
        grid.setRows(rows);
        grid.setCols(cols);
        // Both loops start at 1 and leave the fixed row and column untouched: fill(3, 3) writes
        // only the four cells from 1,1 to 2,2.
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }

    void showGrid()
    {
        grid.resize(640, 320);
        grid.show();
        // ASSERT_TRUE returns from this helper only, which is why the helper must be void; the
        // calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    void click(int row, int col)
    {
        // cellRect answers in the grid's coordinates but the event goes to the table's viewport,
        // so the centre is mapped first. The header is a widget of its own, so row 0 cannot be
        // clicked this way.
        const QPoint at = table()->viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    }

    // Reads from row 0, so the first entry is the header's text and entry r belongs to grid row r.
    QStringList column(int col)
    {
        QStringList texts;
        for (int r = 0; r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, col);
        return texts;
    }

    FlexGrid grid;
    QStringList log;
};

} // namespace

TEST_F(FlexGridTest, StartsAsTheOldControlDidAndKeepsTextsWhenResized)
{
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    // A table column without a header item shows its number, and horizontalHeaderItem returns null
    // for it; an item with an empty text must therefore exist from the start.
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), "");      // no column number as header

    grid.setRows(4);
    grid.setCols(3);
    grid.setTextMatrix(0, 1, "Code");
    grid.setTextMatrix(2, 0, "fixed");
    grid.setTextMatrix(3, 2, "data");
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), "Code");   // row 0 is the header
    grid.setRows(6);
    grid.setCols(5);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid.TextMatrix(2, 0), "fixed");
    EXPECT_EQ(grid.TextMatrix(3, 2), "data");
    EXPECT_EQ(grid.TextMatrix(5, 4), "");
    EXPECT_EQ(table()->horizontalHeaderItem(4)->text(), "");

    // Going down to 3 rows drops row 3 with its "data"; growing back to 4 must make a fresh row,
    // not bring the old text back.
    grid.setRows(3);
    grid.setRows(4);
    EXPECT_EQ(grid.TextMatrix(3, 2), "");                           // a dropped row comes back empty

    // The grid now has rows 0 to 3 and columns 0 to 4, so 4 and 5 are the first indexes past the
    // end. A bad index throws out_of_range, a bad shape invalid_argument.
    EXPECT_THROW(grid.TextMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(grid.TextMatrix(0, 5), std::out_of_range);
    EXPECT_THROW(grid.setTextMatrix(-1, 0, "x"), std::out_of_range);
    EXPECT_THROW(grid.setRow(4), std::out_of_range);
    EXPECT_THROW(grid.setRows(0), std::invalid_argument);
    EXPECT_THROW(grid.setFixedRows(2), std::invalid_argument);
    // The cursor was on row 1, which goes away, so it falls back to row 0, the only row left.
    grid.setRows(1);                                                // a header and no lines
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Row(), 0);
}

TEST_F(FlexGridTest, SwitchingTheFixedRowKeepsTheFirstRowsTexts)
{
    fill(3, 3);
    grid.setTextMatrix(0, 1, "Head");
    // Row 0 moves from the header into the table's body: the grid still counts 3 rows, while the
    // table goes from 2 to 3. Fixing the row again takes the same way back, and the texts must
    // survive both moves.
    grid.setFixedRows(0);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Head");
    EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
    EXPECT_TRUE(table()->horizontalHeader()->isHidden());
    EXPECT_EQ(table()->rowCount(), 3);
    grid.setFixedRows(1);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Head");
    EXPECT_EQ(grid.TextMatrix(2, 2), "2,2");
    EXPECT_EQ(table()->rowCount(), 2);
}

TEST_F(FlexGridTest, MovesInCodeRaiseNoCellEventsAndCollapseTheSelection)
{
    fill(5, 4);
    grid.setRow(2);
    grid.setCol(3);
    EXPECT_EQ(grid.Text(), "2,3");
    // The selection spans the cursor and the RowSel, ColSel corner, and that corner may lie to the
    // left of the cursor, as column 1 does here from column 3.
    grid.setRowSel(4);
    grid.setColSel(1);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(table()->selectedItems().size(), 9);                 // rows 2-4 x columns 1-3
    // Moving the cursor row pulls RowSel along, and moving the column pulls ColSel, so a range has
    // to be set after the cursor, not before.
    grid.setRow(3);
    EXPECT_EQ(grid.RowSel(), 3);
    grid.setCol(2);
    EXPECT_EQ(grid.ColSel(), 2);
    grid.setText("typed");
    EXPECT_EQ(grid.TextMatrix(3, 2), "typed");
    // LeaveCell and EnterCell are for the user's moves; a handler can therefore set the cursor
    // without setting off further cell events.
    EXPECT_TRUE(log.isEmpty());

    // The cursor stands at 3,2. Three rows leave 2 as the last row, and two columns leave 1 as the
    // last column, so each index is pulled back to the nearest one that exists.
    grid.setRows(3);                                                // the cursor stays inside
    EXPECT_EQ(grid.Row(), 2);
    grid.setCols(2);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(FlexGridTest, WidthsAndHeightsAreTwipsAndZeroHides)
{
    fill(4, 4);
    // Fifteen twips make a pixel: 1500 twips are 100 pixels, and the row height of 450 below is
    // 30.
    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(table()->columnWidth(1), 100);
    grid.setColWidth(2, 0);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_TRUE(table()->isColumnHidden(2));
    // A width of -1 brings back the default and shows the column again; column 3, whose width was
    // never set, reports the same 960.
    grid.setColWidth(2, -1);
    EXPECT_FALSE(table()->isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(2), 960);
    EXPECT_EQ(grid.ColWidth(3), 960);

    grid.setRowHeight(2, 450);
    EXPECT_EQ(grid.RowHeight(2), 450);
    // Grid row 2 is table row 1, and grid row 3 below is table row 2, because the header takes row
    // 0.
    EXPECT_EQ(table()->rowHeight(1), 30);
    grid.setRowHeight(3, 0);
    EXPECT_EQ(grid.RowHeight(3), 0);
    EXPECT_TRUE(table()->isRowHidden(2));
    EXPECT_EQ(grid.TextMatrix(3, 1), "3,1");                        // hidden, not gone
    // Row 0 has no table row to hide, so a height of zero hides the header itself and any other
    // height brings it back.
    grid.setRowHeight(0, 0);
    EXPECT_EQ(grid.RowHeight(0), 0);
    EXPECT_TRUE(table()->horizontalHeader()->isHidden());
    grid.setRowHeight(0, 300);
    EXPECT_EQ(grid.RowHeight(0), 300);
    EXPECT_FALSE(table()->horizontalHeader()->isHidden());
}

TEST_F(FlexGridTest, AddItemSplitsTabsAndRemoveItemDropsTheRow)
{
    grid.setCols(3);
    // The grid starts with a header and one empty line, so the new line becomes row 2. It has
    // three columns, so the fourth field is ignored rather than adding a column.
    grid.AddItem("a\tb\tc\tdropped");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), "a");
    EXPECT_EQ(grid.TextMatrix(2, 2), "c");
    // Given an index, the line goes in at that row and pushes the rest down: "y" lands on row 1,
    // the empty line moves to 2 and "b" to 3.
    grid.AddItem("x\ty", 1);
    EXPECT_EQ(column(1), QStringList({"", "y", "", "b"}));
    // An empty text still adds a line.
    grid.AddItem("");
    EXPECT_EQ(grid.Rows(), 5);
    grid.RemoveItem(1);
    EXPECT_EQ(column(1), QStringList({"", "", "b", ""}));
    EXPECT_THROW(grid.AddItem("h", 0), std::out_of_range);          // not into the header
    EXPECT_THROW(grid.RemoveItem(0), std::out_of_range);
    // Four rows are left, 0 to 3, so 4 is the first index past the end.
    EXPECT_THROW(grid.RemoveItem(4), std::out_of_range);
}

// A stored name's backtick is shown as the apostrophe that was typed, in every cell however it
// was filled; the cell keeps the stored form for the code that reads it.
TEST_F(FlexGridTest, ACellShowsAStoredNameAsItWasTyped)
{
    fill(2, 3);
    grid.setTextMatrix(1, 1, "O`NEIL-PENA, MARK");
    // The leading tab leaves column 0 empty and puts the two names in columns 1 and 2.
    grid.AddItem("\tNUÑEZ-O`HARA, LUZ\tDR. O`NEIL");
    EXPECT_EQ(grid.TextMatrix(1, 1), "O`NEIL-PENA, MARK");
    EXPECT_EQ(grid.TextMatrix(2, 1), "NUÑEZ-O`HARA, LUZ");
    QStringList shown;
    const QAbstractItemModel *model = table()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            // displayText is the delegate's step from a cell's data to the painted text, so this
            // collects what the user sees, whereas TextMatrix above returned the stored form.
            const auto *delegate = qobject_cast<const QStyledItemDelegate *>(table()->itemDelegateForIndex(index));
            ASSERT_TRUE(delegate);
            shown << delegate->displayText(index.data(Qt::DisplayRole), QLocale::c());
        }
    EXPECT_TRUE(shown.contains("O'NEIL-PENA, MARK")) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains("NUÑEZ-O'HARA, LUZ"));
    EXPECT_TRUE(shown.contains("DR. O'NEIL"));
    EXPECT_FALSE(shown.join(QString()).contains('`'));
}

TEST_F(FlexGridTest, ClearEmptiesTextsAndColoursButKeepsTheShape)
{
    fill(3, 3);
    grid.setTextMatrix(0, 2, "Head");
    // The cursor is still at its starting cell 1,1, so the colour is set there and read from there
    // after Clear.
    grid.setCellBackColor(Qt::red);
    grid.setColWidth(2, 0);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 2), "");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_FALSE(grid.CellBackColor().isValid());
    EXPECT_EQ(grid.ColWidth(2), 0);
}

TEST_F(FlexGridTest, FormatStringSetsHeadersColumnsAndAlignment)
{
    // Each part between bars becomes a column, four in all. A leading ^, < or > sets centre, left
    // or right alignment and is taken off the header text, while blanks are kept, as in "User ID
    // ".
    grid.setFormatString(" |^User ID |<Name |>Amount");
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 0), " ");
    EXPECT_EQ(grid.TextMatrix(0, 1), "User ID ");
    EXPECT_EQ(grid.TextMatrix(0, 3), "Amount");
    EXPECT_EQ(grid.ColAlignment(1), Qt::AlignHCenter);
    EXPECT_EQ(grid.ColAlignment(2), Qt::AlignLeft);
    EXPECT_EQ(grid.ColAlignment(3), Qt::AlignRight);
    EXPECT_EQ(grid.ColAlignment(0), Qt::Alignment());              // general
    EXPECT_GT(grid.ColWidth(1), grid.ColWidth(0));                   // as wide as its header
}

TEST_F(FlexGridTest, BindsARecordsetFromAGivenColumn)
{
    grid.setTextMatrix(1, 0, "old");
    // Binding from column 1 leaves column 0 free: 1 + 3 fields make 4 columns, and a header plus 2
    // records make 3 rows. The null name must come out as an empty text.
    const db::Recordset rs({"Code", "Name", "Amount"},
                           {{"XR1", "Chest PA", 1500.0}, {"XR2", QVariant(), 1250.5}});
    grid.bindRecordset(rs, 1);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid.TextMatrix(0, 3), "Amount");
    EXPECT_EQ(grid.TextMatrix(1, 0), "");                            // earlier contents are gone
    EXPECT_EQ(grid.TextMatrix(1, 2), "Chest PA");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_EQ(grid.TextMatrix(1, 3), "1500");
    EXPECT_EQ(grid.TextMatrix(2, 3), "1250.5");
    EXPECT_EQ(grid.Row(), 1);

    // Without records the field names still fill the header: no lines remain, and 1 + 1 columns.
    grid.bindRecordset(db::Recordset({"Code"}, {}), 1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 2);
}

TEST_F(FlexGridTest, SortsTheRowsByTheSelectedColumnsAndColoursFollow)
{
    grid.setCols(3);
    // Drops the empty line a new grid starts with, so that the first added line becomes row 1.
    grid.setRows(1);
    grid.setTextMatrix(0, 1, "Key");
    for (const char *line : {"a\t10\tten", "b\t9\tnine", "c\tabc\tx", "d\tAbd\ty", "e\t9\tnine again"})
        grid.AddItem(line);
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellForeColor(Qt::red);                                  // on the "10" line

    grid.setRow(0);                                                  // a fixed row: all lines
    grid.setCol(1);
    // The generic order puts numbers first and by value, 9 before 10, then texts without regard to
    // case, "abc" before "Abd".
    grid.setSort(FlexGrid::GenericAscending);
    EXPECT_EQ(column(1), QStringList({"Key", "9", "9", "10", "abc", "Abd"}));
    EXPECT_EQ(column(2), QStringList({"", "nine", "nine again", "ten", "x", "y"}));  // stable
    // The "10" line went from row 1 to row 3, and its colour must have gone with it.
    grid.setRow(3);
    EXPECT_EQ(grid.CellForeColor(), QColor(Qt::red));

    grid.setRow(0);
    grid.setSort(FlexGrid::GenericDescending);
    EXPECT_EQ(column(1), QStringList({"Key", "Abd", "abc", "10", "9", "9"}));

    grid.setSort(FlexGrid::StringAscending);                         // text, case counts
    // Compared as text, "10" comes before "9", and capitals come before small letters, so "Abd"
    // now precedes "abc".
    EXPECT_EQ(column(1), QStringList({"Key", "10", "9", "9", "Abd", "abc"}));

    // setRow must come before setRowSel, since it collapses the range. Rows 1 and 5, "ten" and
    // "x", lie outside it and stay where they are, though a full descending sort would move both.
    grid.setRow(2);                                                  // lines 2 to 4 only
    grid.setRowSel(4);
    grid.setCol(2);
    grid.setSort(FlexGrid::StringNoCaseDescending);
    EXPECT_EQ(column(2), QStringList({"", "ten", "y", "nine again", "nine", "x"}));
}

TEST_F(FlexGridTest, NumericSortReadsLeadingNumbers)
{
    grid.setRows(1);
    for (const char *line : {"\t12", "\t3 films", "\tnone", "\t-1"})
        grid.AddItem(line);
    grid.setRow(0);
    grid.setCol(1);
    grid.setSort(FlexGrid::NumericAscending);
    // Only the number at the start counts: "3 films" is 3 and "none" is 0, giving -1, 0, 3, 12. As
    // text, "12" would come before "3 films".
    EXPECT_EQ(column(1), QStringList({"", "-1", "none", "3 films", "12"}));
    EXPECT_THROW(grid.setSort(9), std::invalid_argument);
}

TEST_F(FlexGridTest, ColoursAndBoldBelongToTheCurrentCell)
{
    fill(3, 3);
    grid.setRow(2);
    grid.setCol(2);
    grid.setCellBackColor(QColor(0xC0, 0xFF, 0xFF));
    grid.setCellForeColor(Qt::blue);
    EXPECT_EQ(grid.CellBackColor(), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(grid.CellForeColor(), QColor(Qt::blue));
    EXPECT_EQ(grid.Text(), "2,2");
    grid.setCol(1);
    // An invalid QColor means that the cell has no colour of its own; setting one, as below, takes
    // a colour away again.
    EXPECT_FALSE(grid.CellBackColor().isValid());
    grid.setCol(2);
    grid.setCellBackColor(QColor());
    EXPECT_FALSE(grid.CellBackColor().isValid());

    grid.setRow(0);                                                  // a header cell in bold
    grid.setCellFontBold(true);
    EXPECT_TRUE(grid.CellFontBold());
    EXPECT_TRUE(table()->horizontalHeaderItem(2)->font().bold());
    grid.setCol(1);
    EXPECT_FALSE(grid.CellFontBold());
}

TEST_F(FlexGridTest, AClickRaisesLeaveThenEnterThenClick)
{
    fill(4, 4);
    showGrid();
    // The cursor moves before the click is reported, so a Click handler already finds the new cell
    // in Row and Col.
    click(2, 3);
    EXPECT_EQ(log, QStringList({"leave 1,1", "enter 2,3", "up 2,3", "click"}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.RowSel(), 2);

    log.clear();
    click(2, 3);                                                     // the same cell: no move
    EXPECT_EQ(log, QStringList({"up 2,3", "click"}));

    log.clear();
    click(3, 0);                                                     // a fixed column is never entered
    EXPECT_EQ(log, QStringList({"up 3,0", "click"}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);

    log.clear();
    // The header receives the mouse through its own viewport. A point 5 pixels into column 2
    // reports row 0, and the cursor must not follow.
    QHeaderView *header = table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(log, QStringList({"up 0,2", "click"}));
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(FlexGridTest, AMoveInALeavingStepIsKept)
{
    fill(4, 4);
    showGrid();
    // The handler moves the cursor while the click is still being handled; the rest of that click
    // must not put it back on column 1. setCol raises no EnterCell, so the handler does not call
    // itself.
    QObject::connect(&grid, &FlexGrid::EnterCell, [this] {
        if (grid.Col() == 1)
            grid.setCol(2);                                          // the window moves on at once
    });
    click(3, 1);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    // The table's current cell must follow too, or the next arrow key would start from the wrong
    // column.
    EXPECT_EQ(table()->currentColumn(), 2);
}

TEST_F(FlexGridTest, ArrowKeysMoveButNeverIntoAFixedColumn)
{
    fill(4, 4);
    grid.setColWidth(2, 0);
    showGrid();
    // The cursor is at 1,1 and the only column to the left is the fixed one, so nothing moves and
    // nothing is logged.
    QTest::keyClick(table(), Qt::Key_Left);
    EXPECT_TRUE(log.isEmpty());
    QTest::keyClick(table(), Qt::Key_Right);                         // over the hidden column
    EXPECT_EQ(log, QStringList({"leave 1,1", "enter 1,3"}));
    log.clear();
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(log, QStringList({"leave 1,3", "enter 2,3"}));
    // With Shift the cursor stays on row 2 and only the far end of the selection moves to row 3.
    QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 3);
}

// A cursor put on the fixed row (a list sorted, or one whose lines are no pick) leaves no line
// marked, not even by the focus frame of the table's own current cell; a key from there goes to
// the first line, in the grid's column.
TEST_F(FlexGridTest, NoLineCurrentMarksNoLineAndAKeyGoesToTheFirst)
{
    fill(4, 4);
    showGrid();
    grid.setCol(2);
    grid.setRow(3);
    grid.setRow(0);
    EXPECT_TRUE(table()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(table()->currentIndex().isValid());
    // The focus is taken away first so that the grid gets a real focus-in. A Qt item view without
    // a current cell picks one itself at that moment, which would frame a line here.
    table()->clearFocus();
    ASSERT_FALSE(table()->hasFocus());
    grid.setFocus();
    ASSERT_TRUE(table()->hasFocus());
    EXPECT_FALSE(table()->currentIndex().isValid()) << "the keyboard taken marks no line";
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(log, QStringList({"leave 0,2", "enter 1,2"}));
    // Grid cell 1,2 is row 0, column 2 in the table's model.
    EXPECT_EQ(table()->currentIndex(), table()->model()->index(0, 2));
}

TEST_F(FlexGridTest, TypedKeysReachKeyPressThenTheWindowUnlessSwallowed)
{
    // A default button answers Enter only inside a QDialog, so this test builds its own dialog and
    // grid instead of using the fixture's.
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *g = new FlexGrid(&dialog);
    auto *ok = new QPushButton("OK", &dialog);
    layout->addWidget(g);
    layout->addWidget(ok);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    QList<int> keys;
    bool swallow = false;
    // The signal passes a pointer to the key, so the handler can change it; zero swallows the key.
    QObject::connect(g, &FlexGrid::KeyPress, [&](int *key) {
        keys << *key;
        if (swallow)
            *key = 0;
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *t = g->findChild<QTableWidget *>();

    QTest::keyClick(t, Qt::Key_A);
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(keys, QList<int>({'a', 13}));
    // The Return left as it was went on to the dialog and pressed OK once. The swallowed one below
    // must leave the count at 1.
    EXPECT_EQ(clicks, 1);
    swallow = true;
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}
