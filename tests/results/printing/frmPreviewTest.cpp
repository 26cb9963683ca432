/*
 * Drives the print preview window through its own controls and checks what a user would see: tabs,
 * page label, zoom, placement, keys, closing and printing. Page sizes and positions are compared
 * in twips, while widgets sit on whole pixels, so most geometry checks allow a pixel or two of
 * rounding. The window is fetched through ui::form rather than built here, so a test clears its
 * pages before setting new ones. The printing tests run against scripted printers that write into
 * a temporary folder.
 */
#include "results/printing/frmPreview.h"

#include "core/State.h"
#include "reports/ReportLauncher.h"
#include "results/printing/Mod_PrintView.h"
#include "support/ReportText.h"
#include "support/windows/ScriptedPrinters.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Twips, 1440 to the inch: 210 mm / 25.4 * 1440 is 11905.5, rounded to 11906, and 297 mm gives
// 16838.
constexpr int A4Width = 11906;
constexpr int A4Height = 16838;

// The preview as the page engine leaves it: sized, `pages` pages added, shown.
frmPreview &shownPreview(int pages = 1, int width = A4Width, int height = A4Height)
{
    frmPreview &p = ui::form<frmPreview>();
    p.ClearPages();
    p.SizePreview(width, height);
    // The draw callback is left empty, so tests using this helper can check controls and page
    // counts but not what a page shows.
    p.setPages(pages, {});
    ui::show(p);
    return p;
}

TEST(frmPreview, OnePageReadsPage1Of1WithTheSliderAndTheNavigationOff)
{
    frmPreview &p = shownPreview();
    EXPECT_EQ(p.windowTitle(), "Print Result");
    EXPECT_EQ(p.Label2->text(), "Page 1 of 1");
    for (QWidget *control : std::initializer_list<QWidget *>{p.Slider1, p.cmdStart, p.cmdPrevious, p.cmdNext, p.cmdEnd})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(p.zoom(), 100);
    p.close();
}

TEST(frmPreview, EveryPageHasItsTabAndIsDrawnWhenAsked)
{
    // `count` is what setPages is given and `pages` what the window must then hold: a count of 0
    // still yields one page and one tab.
    struct Case { int count; int pages; QStringList tabs; };
    const Case cases[] = {
        {0, 1, {"Page 1"}},
        {1, 1, {"Page 1"}},
        {2, 2, {"Page 1", "Page 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        frmPreview &p = ui::form<frmPreview>();
        p.ClearPages();
        QList<int> drawn;
        // Records the page numbers in the order they are drawn; the callback counts from 1,
        // pageImage from 0.
        p.setPages(c.count, [&](int page, QPainter &) { drawn << page; });
        EXPECT_EQ(p.pageCount(), c.pages);
        QStringList tabs;
        for (int i = 0; i < p.tabPreview->count(); ++i)
            tabs << p.tabPreview->tabText(i);
        EXPECT_EQ(tabs, c.tabs);
        // Setting the pages must draw nothing: drawing waits until pageImage asks for a page.
        EXPECT_TRUE(drawn.isEmpty());
        // Every canvas is of the page's size; a page asked again is not drawn again.
        EXPECT_EQ(p.pageImage(c.pages - 1).size(), p.blankPage().size());
        EXPECT_EQ(p.pageImage(c.pages - 1).size(), p.pageImage(0).size());
        // With two pages, pageImage(1) draws page 2, asking for it again adds nothing, and
        // pageImage(0) draws page 1, hence {2, 1}. With one page all three requests hit the same
        // image, hence {1}.
        EXPECT_EQ(drawn, c.pages == 1 ? QList<int>{1} : QList<int>({2, 1}));
    }
}

TEST(frmPreview, TheZoomBoxRunsFrom200To30AndZoomStopsAtItsEnds)
{
    frmPreview &p = shownPreview();
    // Steps of 10 from 200 down to 30 make 170 / 10 + 1 = 18 entries. It is an assertion because
    // indexes 0 and 17 are used below.
    ASSERT_EQ(p.cboPercent->count(), 18);
    EXPECT_EQ(p.cboPercent->itemText(0), "200%");
    EXPECT_EQ(p.cboPercent->itemText(17), "30%");
    EXPECT_EQ(p.cboPercent->currentText(), "100%");
    const int width = p.twips(p.picChild).width();
    p.btnPreview[1]->click();
    EXPECT_EQ(p.zoom(), 110);
    EXPECT_EQ(p.cboPercent->currentText(), "110%");
    // A page measured at 11900 twips should grow to 13090; one pixel of difference is allowed for
    // rounding.
    EXPECT_NEAR(p.twips(p.picChild).width(), width * 110 / 100, p.twipsPerPixel());
    struct Case { const char *name; int index; int button; int zoom; };
    const Case cases[] = {
        {"zoom in at 200 %", 0, 1, 200},
        {"zoom out at 30 %", 17, 2, 30},
        {"zoom out at 200 %", 0, 2, 190},
        {"zoom in at 30 %", 17, 1, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Choosing the entry sets the starting zoom, so no case depends on where the one before it
        // ended.
        p.cboPercent->setCurrentIndex(c.index);
        p.btnPreview[c.button]->click();
        EXPECT_EQ(p.zoom(), c.zoom);
        EXPECT_EQ(p.cboPercent->currentText(), QString::number(c.zoom) + "%");
    }
    p.close();
}

TEST(frmPreview, TheNavigationFollowsThePageShown)
{
    // Three pages give a middle one, where both directions are enabled at once.
    frmPreview &p = shownPreview(3);
    EXPECT_EQ(p.Slider1->maximum(), 3);
    struct Case { const char *name; std::function<void()> act; int page; bool back, forward; };
    const Case cases[] = {
        {"the last page", [&] { p.cmdEnd->click(); }, 3, true, false},
        {"the page before", [&] { p.cmdPrevious->click(); }, 2, true, true},
        {"the first page", [&] { p.cmdStart->click(); }, 1, false, true},
        {"nothing before the first", [&] { p.cmdPrevious->click(); }, 1, false, true},
        {"the next page", [&] { p.cmdNext->click(); }, 2, true, true},
        {"a tab chosen", [&] { p.tabPreview->setCurrentIndex(2); }, 3, true, false},
        {"nothing after the last", [&] { p.cmdNext->click(); }, 3, true, false},
    };
    // The order of the cases matters: each starts on the page the last one left. The two "nothing"
    // cases click a button that is already disabled, which Qt ignores, so the page stays.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(p.Slider1->value(), c.page);
        EXPECT_EQ(p.tabPreview->currentIndex(), c.page - 1);
        EXPECT_EQ(p.Label2->text(), QStringLiteral("Page %1 of 3").arg(c.page));
        EXPECT_EQ(p.cmdStart->isEnabled(), c.back);
        EXPECT_EQ(p.cmdPrevious->isEnabled(), c.back);
        EXPECT_EQ(p.cmdNext->isEnabled(), c.forward);
        EXPECT_EQ(p.cmdEnd->isEnabled(), c.forward);
    }
    p.close();
}

TEST(frmPreview, ThePageIsCentredWhereItFitsAndStartsAtTheEdgeWhereNot)
{
    frmPreview &p = shownPreview();
    const int tpp = p.twipsPerPixel();
    const int windowWidth = p.frameGeometry().width() * tpp;
    const int windowHeight = p.frameGeometry().height() * tpp;
    // The sizes are derived from the window's own, so the cases hold on any screen; A4 works out
    // its expectation because it may or may not fit.
    struct Case { const char *name; int width, height; bool centredAcross, centredDown; };
    const Case cases[] = {
        {"narrower, fitting the height less 1000", windowWidth / 2, windowHeight - 2000, true, true},
        {"wider than the window", windowWidth + 3000, windowHeight - 2000, false, true},
        {"taller than the height less 1000", windowWidth / 2, windowHeight - 500, true, false},
        {"A4", A4Width, A4Height, A4Width <= windowWidth, A4Height <= windowHeight - 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        p.SizePreview(c.width, c.height);
        p.PictureShow();
        const QRect page = p.twips(p.picChild);
        EXPECT_NEAR(page.width(), c.width, tpp);
        EXPECT_NEAR(page.x(), c.centredAcross ? windowWidth / 2 - c.width / 2 : 0, 2 * tpp);
        // For a page 2000 twips shorter than the window, the halves differ by 1000, and less 910
        // the top lies at about 90.
        EXPECT_NEAR(page.y(), c.centredDown ? windowHeight / 2 - c.height / 2 - 910 : 0, 2 * tpp);
        // The shadows lie along the page's right and bottom edges.
        EXPECT_NEAR(p.twips(p.picture1).x(), page.x() + page.width() - 20, 2 * tpp);
        EXPECT_NEAR(p.twips(p.Label1).y(), page.y() + page.height(), 2 * tpp);
    }
    p.close();
}

TEST(frmPreview, KeysZoomScrollAndClose)
{
    frmPreview &p = shownPreview();
    QTest::keyClick(&p, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(p.zoom(), 110);
    QTest::keyClick(&p, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(&p, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(p.zoom(), 90);
    // The plain plus and minus keys are not the zoom's.
    QTest::keyClick(&p, Qt::Key_Plus);
    EXPECT_EQ(p.zoom(), 90);
    // Paging needs a page taller than the view, so the test stops here if there is nothing to
    // scroll.
    ASSERT_TRUE(p.vscPreview->isVisibleTo(&p));
    QTest::keyClick(&p, Qt::Key_PageDown);
    EXPECT_EQ(p.vscPreview->value(), p.vscPreview->maximum());
    // Scrolling down moves the page up behind the view, so its top becomes negative.
    EXPECT_LT(p.twips(p.picChild).y(), 0);
    QTest::keyClick(&p, Qt::Key_PageUp);
    EXPECT_EQ(p.vscPreview->value(), 0);
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    // Closing drops the pages and tabs with the window.
    EXPECT_EQ(p.pageCount(), 1);
}

TEST(frmPreview, AWindowDraggedSmallerComesBackToItsLeast)
{
    frmPreview &p = shownPreview();
    // Leaves any maximized state first, so that the resize acts on a normal window.
    p.setWindowState(Qt::WindowNoState);
    p.resize(100, 100);
    EXPECT_GE(p.width() * p.twipsPerPixel(), 12000);
    EXPECT_GE(p.height() * p.twipsPerPixel(), 8000);
    p.close();
}

// Points the program's path at a temporary folder for one test and puts the earlier path back
// afterwards.
class DbPreviewWindow : public DbSessionTest
{
protected:
    DbPreviewWindow() { m_previousApp = ModFunc::setAppPath(dir.path()); }
    // Members are destroyed after this body, so the path is restored while the folder still
    // exists.
    ~DbPreviewWindow() override { ModFunc::setAppPath(m_previousApp); }

    QTemporaryDir dir;

private:
    QString m_previousApp;
};

TEST_F(DbPreviewWindow, AnotherWindowOfTheProgramClosesItButNotAWindowItsPrintOpens)
{
    QDialog other;
    other.show();
    frmPreview &p = shownPreview();
    QApplication::setActiveWindow(&p);
    ScriptedPrinters printers({"Office Laser"}, dir.path());
    // The printer's own dialog comes to the front while Print runs, then the printer fails.
    printers.onOpen = [&] { QApplication::setActiveWindow(&other); };
    printers.refuse = true;
    p.txtReqNum->setText("R1");
    // Both messages are queued before the click because they come up while it is running;
    // answering No passes over the PDF and goes on to the printer.
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
    frame().messages.expect(Mod_PrintView::printerErrorText());
    p.btnPreview[0]->click();
    // The other window became active during Print, and that must not close the preview.
    EXPECT_TRUE(p.isVisible());
    // Activates the preview again so that the next switch is a real change of window, this time
    // outside printing.
    QApplication::setActiveWindow(&p);
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(p.isVisible());
}

TEST_F(DbPreviewWindow, EachCopyOfThePagesIsAJobOfItsOwn)
{
    frmPreview &p = shownPreview(2);
    ScriptedPrinters printers({"Office Laser"}, dir.path());
    printers.copies = 2;
    printers.numbered = true;
    p.PrintPreviewPages();
    // Two copies mean opening the same printer twice, not one job of four pages.
    ASSERT_EQ(printers.opened, (QStringList{"Office Laser", "Office Laser"}));
    // The second job's file has "2" after its name, and each file must hold both pages.
    for (const QString &file : {printers.file("Office Laser"), printers.file("Office Laser") + "2"})
        EXPECT_EQ(reporttext::pdfPages(file), 2) << file.toStdString();
    p.close();
}

} // namespace
