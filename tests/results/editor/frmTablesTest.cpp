/*
 * Tests a modal dialog that asks for a table's rows, columns, column width and centring and hands
 * them over through the shared core::tableHandOver(). The tests act on the dialog from an onShow
 * handler, registered before showModal, and most read the shared hand-over once it has closed. As
 * that state outlives a dialog, a test that relies on its starting value sets it first.
 */
#include "results/editor/frmTables.h"
#include "core/TableHandOver.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends the box a focus-out event directly, so the check on leaving runs without the focus really
// moving.
void leave(QLineEdit *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Goes through real key presses, so the box's key filter sees each character, which setText would
// bypass.
void type(QLineEdit *box, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

TEST(frmTables, OkHandsOverTheDefaultsOrWhatWasTyped)
{
    struct Case
    {
        const char *rows, *columns, *width;
        bool centre;
        int tableRows, tableColumns;
        double columnWidth;
    };
    // Widths are handed over times ten: "350" gives 3500 and "12.5" gives 125. A column count of
    // "2.5" rounds to 2, the even neighbour.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true, 2, 2, 3500},  // as the dialog opens
        {"1", "22", "100", false, 1, 22, 1000},
        {"3", "2.5", "12.5", true, 3, 2, 125},  // halves to even
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tableColumns);
        // Emptied so that values from an earlier case cannot pass for this one's.
        core::tableHandOver() = {};
        frame().windows.onShow<frmTables>([&](frmTables &d) {
            EXPECT_EQ(d.windowTitle(), "Create Table");
            EXPECT_EQ(d.txtRows->text(), "2");
            EXPECT_EQ(d.txtCol->text(), "2");
            EXPECT_EQ(d.txtWidth->text(), "350");
            EXPECT_TRUE(d.chkCenter->isChecked());
            // A null rows text stands for the untouched dialog; the other texts and the tick are
            // then left alone too.
            if (c.rows) {
                type(d.txtRows, c.rows);
                type(d.txtCol, c.columns);
                type(d.txtWidth, c.width);
                d.chkCenter->setChecked(c.centre);
            }
            d.cmdOkay->click();
        });
        ui::showModal(ui::form<frmTables>());
        const core::TableHandOver &h = core::tableHandOver();
        EXPECT_FALSE(h.TableCancelled);
        EXPECT_EQ(h.TableRows, c.tableRows);
        EXPECT_EQ(h.TableColumns, c.tableColumns);
        EXPECT_EQ(h.TableCentered, c.centre);
        // Each column gets the same width, so all the entries up to the column count are compared.
        for (int i = 0; i < c.tableColumns; ++i)
            EXPECT_EQ(h.TableColumnWidths[size_t(i)], c.columnWidth) << i;
    }
}

TEST(frmTables, CancelAndTheCloseBoxLeaveTheTableCancelled)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Starts as not cancelled, so the true found below must come from the dialog.
        core::tableHandOver().TableCancelled = false;
        frame().windows.onShow<frmTables>([&](frmTables &d) { closeBox ? (void)d.close() : d.cmdCancel->click(); });
        ui::showModal(ui::form<frmTables>());
        EXPECT_TRUE(core::tableHandOver().TableCancelled);
    }
}

TEST(frmTables, RowsAndColumnsOutsideOneToTwentyTwoAreRefusedOnLeaving)
{
    struct Case
    {
        const char *typed;
        bool refused;
    };
    // Both limits are tried from either side: 0 and 23 are refused, 1 and 22 stay. An empty box is
    // refused as well.
    const Case cases[] = {{"0", true}, {"23", true}, {"1", false}, {"22", false}, {"-3", true}, {"", true}};
    frame().windows.onShow<frmTables>([&](frmTables &d) {
        QApplication::setActiveWindow(&d);
        for (QLineEdit *box : {d.txtRows, d.txtCol}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(c.typed);
                type(box, c.typed);
                // Announced before the box is left, because leaving is what raises the message;
                // verify() then settles this case before the next one types.
                if (c.refused)
                    frame().messages.expect("Number must be between 1 and 22");
                leave(box);
                frame().messages.verify();
                // A refused number is replaced by "1", not by the "2" the dialog opens with.
                EXPECT_EQ(box->text(), c.refused ? "1" : c.typed);
                if (c.refused) {
                    EXPECT_EQ(frame().messages.shown().back().title, "Table Error");
                    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
                }
            }
        }
        d.cmdCancel->click();
    });
    ui::showModal(ui::form<frmTables>());
}

TEST(frmTables, BoxesTakeNumbersOnlyAndEnterMovesOn)
{
    frame().windows.onShow<frmTables>([&](frmTables &d) {
        // hasFocus() is true only in the active window, so the focus checks below need this.
        QApplication::setActiveWindow(&d);
        d.txtRows->setFocus();
        // The filter looks at single keys: digits, point and minus pass even where the whole is no
        // number.
        type(d.txtRows, "1.-5");
        EXPECT_EQ(d.txtRows->text(), "1.-5");
        frame().messages.expect("Numbers only!");
        QTest::keyClick(d.txtRows, Qt::Key_A);
        EXPECT_EQ(d.txtRows->text(), "1.-5");
        EXPECT_EQ(frame().messages.shown().back().title, "Enter a number");
        // Backspace is no digit but must get through without a message.
        QTest::keyClick(d.txtRows, Qt::Key_Backspace);
        EXPECT_EQ(d.txtRows->text(), "1.-");
        type(d.txtRows, "3");

        QTest::keyClick(d.txtRows, Qt::Key_Return);
        EXPECT_TRUE(d.txtCol->hasFocus());
        QTest::keyClick(d.txtCol, Qt::Key_Enter);
        EXPECT_TRUE(d.txtWidth->hasFocus());
        QTest::keyClick(d.txtWidth, Qt::Key_Return);
        EXPECT_TRUE(d.cmdOkay->hasFocus());
        EXPECT_TRUE(d.isVisible());  // Enter moved on without pressing a button
        d.cmdOkay->click();
    });
    ui::showModal(ui::form<frmTables>());
    // type() cleared the leftover "1.-" first, so the "3" alone is handed over.
    EXPECT_EQ(core::tableHandOver().TableRows, 3);
}
