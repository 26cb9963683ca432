/*
 * Drives the count editor with real key events on a small grid whose text box lies over the
 * current cell. The fixture forwards the box's key and focus signals to the editor, as nothing
 * else connects them here. A test that moves the grid's current cell itself must call enterCell()
 * afterwards, then reads the outcome from both grid and box.
 */
#include "films/CountGridEditor.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A count grid of four count rows ("1" to "4" in the count column) wired as a film window wires
// it, with the editor on row 1.
struct CountGrid
{
    // Members are built in this order: the grid needs its parent window, the box needs the grid,
    // and the editor refers to both. On destruction the editor goes first, before the window
    // deletes its child grid.
    QWidget window;
    FlexGrid *grid = new FlexGrid(&window);
    FlexGridEditor *box = new FlexGridEditor(grid);
    films::CountGridEditor editor{*grid, *box};

    CountGrid()
    {
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setCols(3);
        grid->setRows(5);
        // Of three columns two are fixed, which leaves column 2 as the only one to edit.
        grid->setFixedCols(2);
        for (int row = 1; row < 5; ++row)
            grid->setTextMatrix(row, 2, QString::number(row));
        QObject::connect(box, &FlexGridEditor::KeyDown, [this](int key, Qt::KeyboardModifiers) { editor.keyDown(key); });
        QObject::connect(box, &FlexGridEditor::KeyPress, [this](int *key) { editor.keyPress(key); });
        QObject::connect(box, &FlexGridEditor::GotFocus, [this] { editor.gotFocus(); });
        // Shown before the cell is entered, because a child widget's isVisible() stays false while
        // its window is hidden.
        window.show();
        grid->setRow(1);
        grid->setCol(2);
        editor.enterCell();
    }
};

} // namespace

TEST(CountGridEditor, KeysWalkTheCountColumnWithinItsRows)
{
    struct Case { int from; Qt::Key key; int to; };
    // At the edges the key leaves the row alone: Up on row 1 stays on 1, Down or Return on row 4
    // stays on 4.
    const Case cases[] = {
        {1, Qt::Key_Up, 1},     {1, Qt::Key_Down, 2},   {1, Qt::Key_Return, 2}, {3, Qt::Key_Up, 2},
        {4, Qt::Key_Down, 4},   {4, Qt::Key_Return, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.from << " key " << c.key);
        CountGrid g;
        g.grid->setRow(c.from);
        g.editor.enterCell();
        QTest::keyClick(g.box, c.key);
        EXPECT_EQ(g.grid->Row(), c.to);
        EXPECT_EQ(g.grid->Col(), 2);
        EXPECT_TRUE(g.box->isVisible());
        // The box covers the cell it edits and holds its text.
        EXPECT_EQ(g.box->geometry(), g.grid->cellRect(c.to, 2));
        EXPECT_EQ(g.box->text(), QString::number(c.to));
        // The whole text is selected, so the next character typed replaces the count instead of
        // extending it.
        EXPECT_EQ(g.box->selectedText(), g.box->text());
    }
}

TEST(CountGridEditor, EveryKeystrokeLandsInTheCellAsTyped)
{
    CountGrid g;
    QTest::keyClicks(g.box, QStringLiteral("2"));
    EXPECT_EQ(g.grid->TextMatrix(1, 2), "2");        // typing replaced the count, no Enter needed
    QTest::keyClicks(g.box, QStringLiteral(" films-x"));
    EXPECT_EQ(g.grid->TextMatrix(1, 2), "2 films-x");
    QTest::keyClick(g.box, Qt::Key_Down);
    EXPECT_EQ(g.grid->TextMatrix(1, 2), "2 films-x");
    // The box now holds row 2's selected "2", so "a" replaces it and row 1 keeps its text.
    QTest::keyClicks(g.box, QStringLiteral("a"));
    EXPECT_EQ(g.grid->TextMatrix(2, 2), "a");
    EXPECT_EQ(g.grid->TextMatrix(1, 2), "2 films-x");
}

TEST(CountGridEditor, LeavingACellHidesTheBoxAndFixedColumnsAreNeverEntered)
{
    CountGrid g;
    g.editor.leaveCell();
    EXPECT_FALSE(g.box->isVisible());
    // Each bad coordinate is tried with a good one: fixed column 1 on row 1, then row 0 in column
    // 2.
    g.grid->setCol(1);
    g.editor.enterCell();
    EXPECT_FALSE(g.box->isVisible());
    g.grid->setCol(2);
    g.grid->setRow(0);
    g.editor.enterCell();
    EXPECT_FALSE(g.box->isVisible());
}
