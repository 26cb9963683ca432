#include "results/printing/ResultPages.h"

#include "results/printing/FormatRange.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/frmPreview.h"
#include "results/printing/modPrinting.h"
#include "platform/ui/Windows.h"
#include "core/State.h"
#include "database/demo/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using printing::LayoutBlock;
using printing::TwipRect;

QImage screenPage()
{
    QImage page(800, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(qRound(96 / 0.0254));
    page.setDotsPerMeterY(qRound(96 / 0.0254));
    return page;
}

// A body of numbered lines, one paragraph each.
void fillLines(QTextDocument &body, int count)
{
    QTextCursor cursor(&body);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("line %1").arg(i));
    }
}

// The height of one line of the body on the page, in twips, and a layout whose body holds
// `lines` of them.
printing::PageLayout layoutOfLines(QImage &page, int lines)
{
    QTextDocument one;
    fillLines(one, 2);
    int lineTwips = 1;
    while (printing::formatRange(one, 0, {0, 0, 8000, lineTwips}, page, nullptr) == 0)
        ++lineTwips;
    ++lineTwips;  // a little room, so `lines` lines fit whatever the rounding
    printing::PageLayout l;
    l.BodyRect = {1400, 1400, 9400, 1400 + lines * lineTwips};
    for (auto &block : l.blocks)
        block = {1400, 1400, 9400, 15000};
    l.PageRect = {0, 0, 11906, 16838};
    return l;
}

class RecordingTarget final : public printing::PageTarget
{
public:
    QPaintDevice &measure() override { return page; }
    QPainter &beginPage(int) override
    {
        painter = std::make_unique<QPainter>(&page);
        return *painter;
    }
    void endPage(int number, bool last) override
    {
        painter.reset();
        ended << QStringLiteral("%1%2").arg(number).arg(last ? " last" : "");
    }
    QImage page = screenPage();
    std::unique_ptr<QPainter> painter;
    QStringList ended;
};

const QStringList EveryPage = {"H", "Body", "F4", "F5", "F6", "HP1", "HP2", "HPL1", "HPL2"};
const QStringList LastPage = {"H", "Body", "F1", "F2", "F3", "F4", "F5", "F6", "HP1", "HP2", "HPL1", "HPL2"};

TEST(ResultPages, PagesCarryTheBlocksOnEveryPageAndTheSignaturesOnTheLast)
{
    struct Case
    {
        const char *name;
        int lines;
        std::vector<QStringList> pages;
    };
    const Case cases[] = {
        {"an empty body is one last page", 0, {LastPage}},
        {"a body that fills one rectangle", 10, {LastPage}},
        {"a body of three rectangles", 30, {EveryPage, EveryPage, LastPage}},
        {"one line more starts a page", 11, {EveryPage, LastPage}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printing::ResultPrintBoxes boxes;
        QTextDocument body;
        fillLines(body, c.lines);
        RecordingTarget target;
        const printing::PageLayout layout = layoutOfLines(target.page, 10);
        const auto drawn = printing::drawPages(boxes, body, layout, target);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(*drawn, c.pages);
        EXPECT_EQ(target.ended.size(), qsizetype(c.pages.size()));
        EXPECT_TRUE(target.ended.back().endsWith(" last"));
        EXPECT_EQ(printing::countPages(body, layout, target.page), int(c.pages.size()));
    }
}

TEST(ResultPages, ABlockIsCutAtItsRectangle)
{
    QImage page = screenPage();
    QTextDocument block;
    fillLines(block, 20);
    const printing::PageLayout five = layoutOfLines(page, 5);
    const TwipRect rect = five.BodyRect;
    QPainter painter(&page);
    painter.fillRect(page.rect(), Qt::white);
    const int next = printing::formatRange(block, 0, rect, page, &painter);
    painter.end();
    EXPECT_EQ(block.findBlockByNumber(5).position(), next);
    // Nothing below the rectangle was drawn.
    const int below = rect.bottom * 96 / 1440 + 2;
    for (int y = below; y < page.height(); y += 3)
        for (int x = 0; x < page.width(); x += 3)
            ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(ResultPages, APageThatTakesNothingStopsTheEngine)
{
    QImage picture(50, 400, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QTextDocument body;
    body.addResource(QTextDocument::ImageResource, QUrl("tall"), picture);
    QTextCursor cursor(&body);
    cursor.insertText("before");
    cursor.insertBlock();
    QTextImageFormat image;
    image.setName("tall");
    cursor.insertImage(image);
    printing::ResultPrintBoxes boxes;
    RecordingTarget target;
    const printing::PageLayout layout = layoutOfLines(target.page, 3);
    EXPECT_FALSE(printing::countPages(body, layout, target.page).has_value());
    EXPECT_FALSE(printing::drawPages(boxes, body, layout, target).has_value());
    EXPECT_TRUE(target.ended.isEmpty());
    // No body rectangle at all: nothing fits either.
    EXPECT_FALSE(printing::countPages(body, printing::PageLayout{}, target.page).has_value());
}

class DbResultPreview : public DbSessionTest
{
};

TEST_F(DbResultPreview, WithoutALayoutRowNothingIsShown)
{
    printing::ResultPrintBoxes boxes;
    QTextDocument body;
    fillLines(body, 3);
    frame().messages.expect(printing::unusableLayoutText());
    EXPECT_FALSE(modPrinting::PreviewResultPages(boxes, body, 1400, 1400, 1400, 1400, "XR", "R1"));
    EXPECT_FALSE(frame().windows.shown().contains("frmPreview"));
}

TEST_F(DbResultPreview, ThePreviewIsA4AtALetterSite)
{
    demo::Row row = {{"Mode", "0"}, {"RevenueID", ""}};
    for (const QString &name : printing::layoutFieldNames())
        row.push_back({name, 0});
    demo::insertRow(db(), "radiology.tbPrintResultAlignment", row);
    core::state().hospital.SiteCode = "DEMO";
    printing::ResultPrintBoxes boxes;
    QTextDocument body;
    fillLines(body, 3);
    EXPECT_TRUE(modPrinting::PreviewResultPages(boxes, body, 1400, 1400, 1400, 1400, "XR", "R1"));
    frmPreview &preview = ui::form<frmPreview>();
    ASSERT_EQ(preview.pageCount(), 1);
    // A4 at the screen's 96 dots per inch.
    EXPECT_EQ(preview.pageImage(0).size(), QSize(11906 * 96 / 1440, 16838 * 96 / 1440));
    EXPECT_TRUE(frame().windows.shown().contains("frmPreview"));
}

} // namespace
