#include "platform/report/PreviewWidget.h"
#include "platform/report/ProgressDialog.h"
#include "platform/report/Report.h"
#include "platform/db/Recordset.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<const report::Document> threePages()
{
    report::Report r(report::Template::parse(R"(<report page="A6">
  <detail height="5mm"><text size="20">{Line}</text></detail>
</report>)", "Preview.rpt"));
    std::vector<QVariantList> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({QStringLiteral("Line %1").arg(i)});
    auto doc = std::make_shared<report::Document>(r.run(db::Recordset({"Line"}, rows)));
    doc->pages.resize(3);
    return doc;
}

TEST(ReportPreviewWidget, WalksThePagesAndZooms)
{
    report::PreviewWidget preview;
    preview.resize(500, 600);
    preview.setDocument(threePages());
    preview.show();
    auto *label = preview.findChild<QLabel *>();
    const auto buttons = preview.findChildren<QToolButton *>();   // first, previous, next, last
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(label->text(), "Page 1 of 3");
    EXPECT_FALSE(buttons[1]->isEnabled());

    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(label->text(), "Page 2 of 3");
    QTest::mouseClick(buttons[3], Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_FALSE(buttons[2]->isEnabled());

    QWidget *canvas = preview.findChild<QScrollArea *>()->widget();
    const int width = canvas->width();
    preview.findChild<QComboBox *>()->setCurrentText("200%");
    EXPECT_DOUBLE_EQ(preview.zoom(), 2.0);
    EXPECT_GT(canvas->width(), width * 3 / 2);
    EXPECT_EQ(preview.currentPage(), 2);   // zooming keeps the page

    // The first page shows its text: dark pixels on the white paper.
    preview.showPage(0);
    const QImage shot = canvas->grab(QRect(0, 0, canvas->width(), 200)).toImage();
    bool ink = false;
    for (int y = 0; y < shot.height() && !ink; ++y)
        for (int x = 0; x < shot.width() && !ink; ++x)
            ink = qGray(shot.pixel(x, y)) < 60;
    EXPECT_TRUE(ink);
}

// A preview at the size it asks for shows a letter page's whole width, no scroll bar across, and
// asks for the same size with a report in it as before one came.
TEST(ReportPreviewWidget, AtItsOwnSizeShowsALetterPagesWholeWidth)
{
    report::Report r(report::Template::parse(R"(<report page="Letter">
  <detail height="5mm"><text size="10">{Line}</text></detail>
</report>)", "Letter.rpt"));
    auto doc = std::make_shared<report::Document>(r.run(db::Recordset({"Line"}, {{QStringLiteral("A line")}})));
    report::PreviewWidget preview;
    const QSize empty = preview.sizeHint();
    preview.setDocument(doc);
    EXPECT_EQ(preview.sizeHint(), empty);
    preview.resize(preview.sizeHint());
    preview.show();
    QApplication::processEvents();
    auto *pages = preview.findChild<QScrollArea *>();
    EXPECT_GE(pages->viewport()->width(), pages->widget()->width());
    EXPECT_FALSE(pages->horizontalScrollBar()->isVisible());
    EXPECT_GT(preview.height(), preview.width());
}

// A long report shows its first page at once; the rest is laid out once that page is painted,
// and "Page N of M", on the strip and on the pages, counts every page once the last is out.
TEST(ReportPreviewWidget, ShowsTheFirstPageAtOnceAndCountsThePagesOnceTheRestIsLaidOut)
{
    report::Report r(report::Template::parse(R"(<report page="A6">
  <data given="true"><column name="Line" kind="text"/></data>
  <detail height="5mm"><text size="20">{Line}</text></detail>
  <pageFooter height="6mm"><text>Page {#page} of {#pages}</text></pageFooter>
</report>)", "Preview.rpt"));
    // More pages than one slice of the preview's time lays out.
    std::vector<QVariantList> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back({QStringLiteral("Line %1").arg(i)});
    const db::Recordset data({"Line"}, rows);
    r.setRows(std::make_shared<const db::Recordset>(data));
    const report::Document whole = r.run(data);
    const int pages = int(whole.pages.size());
    ASSERT_GT(pages, 5);

    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last page asked for at once" : "the rest laid out after the first paint");
        report::PreviewWidget preview;
        preview.resize(500, 600);
        preview.setRun(r.start(nullptr, 1));
        auto *label = preview.findChild<QLabel *>();
        const auto buttons = preview.findChildren<QToolButton *>();   // first, previous, next, last
        EXPECT_EQ(preview.pageCount(), 1);
        EXPECT_EQ(label->text(), QStringLiteral("Page 1 of \u2026"));
        EXPECT_TRUE(buttons[3]->isEnabled());
        if (last) {
            QTest::mouseClick(buttons[3], Qt::LeftButton);
            EXPECT_EQ(preview.currentPage(), pages - 1);
        } else {
            preview.show();
            EXPECT_TRUE(QTest::qWaitFor([&] { return preview.laidOut(); }, 10000));
            EXPECT_EQ(preview.currentPage(), 0);
        }
        EXPECT_EQ(preview.pageCount(), pages);
        EXPECT_EQ(label->text(), QStringLiteral("Page %1 of %2").arg(preview.currentPage() + 1).arg(pages));
        ASSERT_TRUE(preview.document());
        EXPECT_EQ(reporttext::documentLines(*preview.document()), reporttext::documentLines(whole));
    }
}

// A fault met once the first page is on the screen comes up once, as the program's error
// message; the page stays and the count is never claimed.
TEST(ReportPreviewWidget, AFaultPastTheFirstPageIsShownOnceAndThePageShownStays)
{
    // The summary sums texts: it fails only once every row is laid out.
    report::Report r(report::Template::parse(R"(<report page="A6">
  <data given="true"><column name="Line" kind="text"/></data>
  <detail height="5mm"><text>{Line}</text></detail>
  <summary height="5mm"><text>{sum(Line)}</text></summary>
</report>)", "Failing.rpt"));
    std::vector<QVariantList> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({QStringLiteral("Line %1").arg(i)});
    r.setRows(std::make_shared<const db::Recordset>(QStringList{"Line"}, rows));

    report::PreviewWidget preview;
    preview.resize(500, 600);
    preview.setRun(r.start(nullptr, 1));
    frame().messages.expect(QStringLiteral("which is not a number"));
    preview.show();
    EXPECT_TRUE(QTest::qWaitFor([] { return !frame().messages.shown().empty(); }, 10000));
    QTest::qWait(100);   // painted again meanwhile: a second message would fail the test
    frame().messages.verify();
    EXPECT_FALSE(preview.laidOut());
    EXPECT_GE(preview.pageCount(), 1);
    EXPECT_EQ(preview.findChild<QLabel *>()->text(), QStringLiteral("Page 1 of \u2026"));
}

TEST(ReportProgressDialog, CancelStopsTheWorkUnlessItCannotStop)
{
    report::ProgressDialog progress(nullptr, "Daily Report");
    EXPECT_TRUE(progress.advance("Preparing the report...", 10, 100));
    EXPECT_EQ(progress.dialog()->labelText(), "Preparing the report...");
    progress.setCancellable(false);
    EXPECT_FALSE(progress.dialog()->findChild<QPushButton *>()->isEnabled());
    progress.setCancellable(true);
    progress.dialog()->cancel();
    EXPECT_FALSE(progress.advance("Preparing the report...", 20, 100));
}

} // namespace
