// The package and prepaid request-form queues on the demo, in X-ray: "Package Charges" lists the
// package patient's PK240001 and PK240002 lines, "Recognized" marks a slip's lines printed and
// previews its request form; once both are recognised the main window's button goes at its next
// poll. "Prepaid Requests" on the Request menu does the same for PP240001 and PP240002.
#include "scheduling/frmRequestFormPackage.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/RecordingReportSink.h"

#include <QAbstractItemDelegate>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Each test runs with the application path pointed at the test source tree. The helpers drive the
// real widgets by mouse, and the static ones use ASSERT, which only returns from the helper
// itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop the test too.
class DbPackageRequestsRoad : public DbDemoProgram
{
protected:
    // setAppPath hands back the path it replaces, so one call both switches and saves it; the
    // destructor puts it back so that later tests in the same process do not inherit this one.
    DbPackageRequestsRoad() : m_previousPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))) {}
    ~DbPackageRequestsRoad() override { ModFunc::setAppPath(m_previousPath); }

    static void clickMenu(QMenu *menu, QAction *command)
    {
        QMenuBar *bar = ui::form<frmMain>().menuBar();
        // Clicks go to the place where the bar and then the menu draw the command. The visibility
        // check between them keeps the second click from going to a menu that did not open.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    }
    // The lines listed: slip, exam's description, state.
    static QStringList listed(frmRequestFormPackage &w)
    {
        QStringList out;
        // Row 0 is the heading. Rows with a blank slip in column 8 are left out, so the size of
        // the result counts real lines only.
        for (int r = 1; r < w.grdRequest->Rows(); ++r)
            if (!w.grdRequest->TextMatrix(r, 8).isEmpty())
                out << (w.grdRequest->TextMatrix(r, 8) + " " + w.grdRequest->TextMatrix(r, 7) + " "
                        + w.grdRequest->TextMatrix(r, 9))
                           .trimmed();
        return out;
    }
    // Recognizes the slip listed on `row` and checks the request form previewed.
    static void recognize(frmRequestFormPackage &w, const QString &slip)
    {
        const int row = rowOf(*w.grdRequest, 8, slip);
        // Row 0 would be the heading and a negative row no match, so both are refused before the
        // click.
        ASSERT_GT(row, 0) << rowsShown(*w.grdRequest);
        clickCell(*w.grdRequest, row, 3);
        // The sink has to exist before the press to catch the report calls. A new one for each
        // slip means the first and last calls checked below belong to this slip alone.
        const RecordingReportSink sink;
        press(w.cmdAccept);
        ASSERT_FALSE(sink.calls.isEmpty());
        EXPECT_TRUE(sink.calls.front().startsWith("open RadioConsultationCharged.rpt RADIOLOGY [" + slip + "|XR|"))
            << sink.calls.front().toStdString();
        EXPECT_EQ(sink.calls.back(), "show Radiology Request Form preview");
    }
    int unprintedPackageLines()
    {
        // Goes by the print date, so a line drops out of the count once recognizing it has stored
        // one.
        return db().query("SELECT COUNT(*) AS n FROM station.tbNurseLogbook WHERE RevenueID = 'XR' "
                          "AND PackageID IS NOT NULL AND PackageID <> '' AND RequestPrintDate IS NULL")
            .integer(0, "n");
    }

    QString m_previousPath;
};

// Whether the grid's cell shows its text whole: in view, no ellipsis.
::testing::AssertionResult readsWhole(FlexGrid &grid, int row, int col)
{
    auto *table = grid.findChild<QTableWidget *>();
    if (!table)
        return ::testing::AssertionFailure() << "no table";
    // The grid's fixed row is the table's header.
    const QModelIndex index = table->model()->index(row - 1, col);
    // Comparing the texts proves the row shift, grid row 1 being model row 0; otherwise the width
    // of some other cell could be measured.
    if (!index.isValid() || index.data().toString() != grid.TextMatrix(row, col))
        return ::testing::AssertionFailure() << "no cell " << row << ", " << col;
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.font = table->font();
    option.fontMetrics = QFontMetrics(table->font());
    option.features = QStyleOptionViewItem::HasDisplay;
    // The delegate's hint is the width the text needs with its margins. A column exactly that wide
    // passes, one pixel less is a cut.
    const int needed = table->itemDelegateForIndex(index)->sizeHint(option, index).width();
    const QRect at = table->visualRect(index);
    const QString text = grid.TextMatrix(row, col);
    if (at.width() < needed)
        return ::testing::AssertionFailure() << text.toStdString() << " cut: " << at.width() << " of " << needed;
    // The rectangle is in viewport coordinates, so a cell scrolled off to the left has a negative
    // left edge. Only the horizontal position is judged.
    if (at.left() < 0 || at.right() > table->viewport()->width())
        return ::testing::AssertionFailure() << text.toStdString() << " out of view";
    return ::testing::AssertionSuccess();
}

// On the tests' 1024x768 screen, both lists opened from the main window's buttons read each
// slip, package and state whole as they open.
TEST_F(DbPackageRequestsRoad, TheListsReadTheirSlipsAndPackagesWhole)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    frmMain &main = ui::form<frmMain>();
    // The poll is run by hand, so the buttons are up to date without waiting for the timer.
    main.tmrTimer_Timer();
    const struct { const char *name; QPushButton *button; int lines; } lists[] = {
        {"package", main.Panels->cmdPackage, 3}, {"prepaid", main.Panels->cmdPrepaid, 2}};
    for (const auto &list : lists) {
        SCOPED_TRACE(list.name);

        // Counted because an empty grid would run no check in the loop and pass unnoticed.
        int read = 0;
        frame().windows.onShow<frmRequestFormPackage>([&](frmRequestFormPackage &w) {
            // Lets pending layout work finish before any column is measured.
            QApplication::processEvents();
            for (int r = 1; r < w.grdRequest->Rows(); ++r) {
                if (w.grdRequest->TextMatrix(r, 8).isEmpty())
                    continue;
                ++read;
                for (const int col : {7, 8, 9})
                    EXPECT_TRUE(readsWhole(*w.grdRequest, r, col)) << "row " << r << " column " << col;
            }
            press(w.cmdClose);
        });
        ASSERT_NO_FATAL_FAILURE(activate(main));
        // The prepaid list's button shows with its pending lines; the Request menu opens it all
        // the same.
        ASSERT_TRUE(list.button->isVisible() || list.button == main.Panels->cmdPrepaid);
        if (list.button->isVisible())
            press(list.button);
        else
            ASSERT_NO_FATAL_FAILURE(clickMenu(main.mnuCharging, main.mnuPrepaidRequests));
        frame().windows.verify();
        EXPECT_EQ(read, list.lines);
    }
}

// Both package slips are recognized but only one of the two prepaid slips, so the end of the test
// can tell a marked slip from an untouched one.
TEST_F(DbPackageRequestsRoad, PackageAndPrepaidFormsRecognized)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    ASSERT_EQ(core::state().department.CurrentRevenueID, "XR");
    ASSERT_TRUE(core::state().ris.RisPrepaidModule) << "the demo's prepaid setting is on";
    frmMain &main = ui::form<frmMain>();
    main.tmrTimer_Timer();
    ASSERT_TRUE(main.Panels->cmdPackage->isVisible());
    // Three lines before make the zero after recognition meaningful.
    ASSERT_EQ(unprintedPackageLines(), 3);

    frame().windows.onShow<frmRequestFormPackage>([&](frmRequestFormPackage &w) {
        EXPECT_EQ(w.windowTitle(), " Package Pending Requests");
        const QStringList lines = listed(w);
        EXPECT_TRUE(lines.contains("PK240001 (EXECUTIVE CHECK-UP PACKAGE) -CHEST PA Pending")) << lines.join('\n').toStdString();
        // PK240002 has two lines and PK240001 one, which makes the three in all.
        EXPECT_EQ(lines.filter("PK240002 ").size(), 2) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(recognize(w, "PK240001"));
        ASSERT_NO_FATAL_FAILURE(recognize(w, "PK240002"));
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(activate(main));
    press(main.Panels->cmdPackage);
    frame().windows.verify();
    EXPECT_EQ(unprintedPackageLines(), 0);
    // DISTINCT gives a single row only if every line of both slips carries the same user; one line
    // left NULL would add a second row.
    const db::Recordset by = db().query("SELECT DISTINCT RequestPrintedBy FROM station.tbNurseLogbook "
                                        "WHERE ReferenceNum IN ('PK240001', 'PK240002')");
    ASSERT_EQ(by.count(), 1);
    EXPECT_EQ(by.text(0, "RequestPrintedBy"), "1001");
    // The button is expected to go at a poll, so another is run before looking.
    main.tmrTimer_Timer();
    EXPECT_FALSE(main.Panels->cmdPackage->isVisible()) << "no package form is left to print";

    frame().windows.onShow<frmRequestFormPackage>([&](frmRequestFormPackage &w) {
        EXPECT_EQ(w.windowTitle(), " Industrial/Package Pending Requests");
        const QStringList lines = listed(w);
        EXPECT_EQ(lines.filter(QRegularExpression("^PP24000[12] ")).size(), 2) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(recognize(w, "PP240002"));
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(activate(main));
    ASSERT_NO_FATAL_FAILURE(clickMenu(main.mnuCharging, main.mnuPrepaidRequests));
    frame().windows.verify();
    // Sorted by slip, row 0 is PP240001, still 0, and row 1 is PP240002, now 1. Prepaid slips keep
    // their mark in PrintStatus, not in the logbook's print date.
    const db::Recordset prepaid =
        db().query("SELECT ChargeSlip, PrintStatus FROM prepaid.tbPrepaidCharges WHERE RevenueID = 'XR' ORDER BY ChargeSlip");
    ASSERT_EQ(prepaid.count(), 2);
    EXPECT_EQ(prepaid.integer(0, "PrintStatus"), 0);
    EXPECT_EQ(prepaid.integer(1, "PrintStatus"), 1);
}

} // namespace
