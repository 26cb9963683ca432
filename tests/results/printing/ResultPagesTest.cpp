#include "results/printing/ResultPages.h"

#include "results/printing/FormatRange.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/frmPreview.h"
#include "results/printing/modPrinting.h"
#include "platform/ui/Windows.h"
#include "core/State.h"
#include "database/demo/Rows.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <deque>
#include <limits>
#include <gtest/gtest.h>
#include <vector>

namespace {

using printing::LayoutBlock;
using printing::TwipRect;
using reporttext::oneWord;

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

// Where Qt itself starts the lines of the body, every word left whole, laid out as the engine
// lays it out: on the device, at the rectangle's width, without the document's margin.
std::vector<int> qtLineStarts(const QTextDocument &body, QPaintDevice &device, const TwipRect &rect)
{
    std::unique_ptr<QTextDocument> copy(body.clone());
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    copy->setTextWidth((rect.right - rect.left) * device.logicalDpiX() / 1440.0);
    std::vector<int> starts;
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        copy->documentLayout()->blockBoundingRect(b);
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            starts.push_back(b.position() + b.layout()->lineAt(i).textStart());
    }
    return starts;
}

// A word of many lines is cut where each line is full, in the time of its lines, and starts
// where Qt starts it, on a line of its own: a rectangle of one line takes the body line by line,
// and its lines are Qt's own, character for character.
TEST(ResultPages, ALongWordIsCutIntoTheLinesQtCutsItInto)
{
    const QString mark = QStringLiteral("e\u0301");                 // e and a combining accent
    const QString wide = QStringLiteral("\U0001D400");               // a letter beyond the basic plane
    struct Case
    {
        const char *name;
        std::vector<std::pair<QString, bool>> runs;   // text, bold
        // Letters from another font may be measured a hair apart with the cuts between them: a
        // line then takes a letter more or less, and is still cut between two letters.
        bool exact = true;
    };
    const Case cases[] = {
        {"a word after a few words", {{"IMPRESSION: " + oneWord(3000), false}}},
        {"a word opening a paragraph, words after it", {{oneWord(2500) + " ends here, and the report goes on.", false}}},
        {"a word just over the length left whole", {{"see " + oneWord(300) + " and then", false}}},
        {"a word in two formats", {{"see " + oneWord(1500), false}, {oneWord(1500), true}, {" then", false}}},
        {"two words in a paragraph", {{oneWord(1200) + " " + oneWord(1300), false}}},
        {"a word of accented letters and letters beyond the basic plane",
         {{"see " + mark.repeated(700) + wide.repeated(700) + oneWord(500), false}},
         false},
    };
    QImage page = screenPage();
    // Room for a line and a half: a line taller than the first (a letter from another font)
    // still fits, two never do.
    TwipRect oneLine = layoutOfLines(page, 1).BodyRect;
    oneLine.bottom += (oneLine.bottom - oneLine.top) / 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument body;
        QTextCursor cursor(&body);
        cursor.insertText(QStringLiteral("A first paragraph of ordinary words."));
        cursor.insertBlock();
        for (const auto &[text, bold] : c.runs) {
            QTextCharFormat format;
            format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            cursor.insertText(text, format);
        }
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("A last paragraph."));
        std::vector<int> engine = {0};
        printing::LayoutCache cache;
        for (int from = 0; from < printing::characterCount(body);) {
            const int next = printing::formatRange(body, from, oneLine, page, nullptr, &cache);
            ASSERT_GT(next, from);
            if (next < printing::characterCount(body))
                engine.push_back(next);
            from = next;
        }
        const std::vector<int> qt = qtLineStarts(body, page, oneLine);
        if (c.exact) {
            EXPECT_EQ(engine, qt);
            continue;
        }
        ASSERT_EQ(engine.size(), qt.size());
        const QString text = body.toPlainText();
        for (std::size_t i = 0; i < engine.size(); ++i) {
            EXPECT_LE(std::abs(engine[i] - qt[i]), 2) << "line " << i;
            EXPECT_FALSE(text[engine[i]].isLowSurrogate() || text[engine[i]].isMark()) << "line " << i;
        }
    }
}

// A word of 400 KB (a pasted token) took some thirty times as long as as many letters in ordinary
// words when each line looked through the rest of the word for a place to break; with each line
// costing its own letters it takes about three times as long (each of its lines is cut by
// measuring, not at a space). The words are the floor, timed in the same
// run and in turns with the word, each keeping its fastest try, so a busy machine that stalls one
// try does not decide the outcome. The word's pages are no more than the words' pages.
TEST(ResultPages, AWordOfManyPagesIsLaidOutInTheTimeOfItsLines)
{
    QImage page = screenPage();
    const printing::PageLayout layout = layoutOfLines(page, 40);
    const auto pagesOf = [&](const QString &text, qint64 &fastest) {
        QTextDocument body;
        QTextCursor(&body).insertText(QStringLiteral("IMPRESSION: ") + text);
        QElapsedTimer clock;
        clock.start();
        const auto pages = printing::countPages(body, layout, page);
        fastest = std::min(fastest, clock.elapsed());
        return pages.value_or(0);
    };
    const QString word = oneWord(400 * 1024);
    QString words;
    for (int i = 0; words.size() < word.size(); ++i)
        words += QStringLiteral("word%1 ").arg(i % 1000);
    words.truncate(word.size());
    qint64 wordMs = std::numeric_limits<qint64>::max();
    qint64 wordsMs = wordMs;
    int pages = 0;
    int floorPages = 0;
    // Turns until the fastest tries agree or five have run: a machine busy with other work slows
    // one try more than the other, and only the fastest of each says what the layout costs.
    for (int i = 0; i < 5 && (i < 2 || wordMs >= 10 * wordsMs + 100); ++i) {
        pages = pagesOf(word, wordMs);
        floorPages = pagesOf(words, wordsMs);
    }
    EXPECT_LT(wordMs, 10 * wordsMs + 100)
        << "each line looks through the rest of the word: " << wordMs << " ms against " << wordsMs
        << " ms for as many letters in words";
    EXPECT_GT(pages, 10);
    EXPECT_LE(pages, floorPages) << "the word's lines are not full";
}

// Printed to a PDF, the long word's text is the word, with nothing put between its letters that
// a reader of the file would copy, and a page holds the text of its own lines only: not the
// first line of the next page nor the last of the one before, drawn clipped away.
TEST(ResultPages, ALongWordPrintsAsItsOwnLettersOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.pdf"));
    const QString word = oneWord(6000);
    QTextDocument body;
    QTextCursor cursor(&body);
    cursor.insertText(QStringLiteral("IMPRESSION:"));
    cursor.insertBlock();
    cursor.insertText(word);
    printing::PageLayout layout;
    layout.BodyRect = {1400, 1400, 10500, 15400};
    layout.PageRect = {0, 0, 11906, 16838};
    int secondPage = 0;   // where the second page starts
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        secondPage = printing::formatRange(body, 0, layout.BodyRect, writer, nullptr);
        QPainter painter(&writer);
        struct PdfTarget final : printing::PageTarget
        {
            QPdfWriter &writer;
            QPainter &painter;
            PdfTarget(QPdfWriter &w, QPainter &p) : writer(w), painter(p) {}
            QPaintDevice &measure() override { return writer; }
            QPainter &beginPage(int page) override
            {
                if (page > 1)
                    writer.newPage();
                return painter;
            }
            void endPage(int, bool) override {}
        } target(writer, painter);
        const auto drawn = printing::drawPages(printing::ResultPrintBoxes(), body, layout, target);
        ASSERT_TRUE(drawn.has_value());
        ASSERT_EQ(drawn->size(), 2u);
    }
    const auto pdfText = [&](const QStringList &pages) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), pages + QStringList{path, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString all = pdfText({});
    EXPECT_FALSE(all.contains(QChar(0x200B)));
    all.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_EQ(all, QStringLiteral("IMPRESSION:") + word);
    QString first = pdfText({QStringLiteral("-l"), QStringLiteral("1")});
    const qsizetype lines = first.count(QLatin1Char('\n'));
    first.remove(QRegularExpression(QStringLiteral("\\s")));
    const int heading = QStringLiteral("IMPRESSION:\n").size();
    ASSERT_GT(secondPage, heading);
    EXPECT_EQ(first, QStringLiteral("IMPRESSION:") + word.left(secondPage - heading));
    EXPECT_LT(lines, (secondPage - heading) / 60) << "the word's lines are not full";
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

// A result of sixty pages in the preview: the window draws the page it shows, in any order, as
// the run that draws every page in turn draws it, holds no more than a few drawn pages however
// far the user turns, names fifty tabs for the pages about the one shown, and lets go of the
// pages when it closes.
TEST_F(DbResultPreview, AManyPagePreviewDrawsThePageItShowsAndKeepsOnlyAFew)
{
    printing::ResultPrintBoxes boxes;
    boxes.assign(printing::ResultPrintBoxes::RichTextBox2,
                 printing::headerBlock({"SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE", "(02) 8123-4567"}, "XR", false));
    boxes.assign(printing::ResultPrintBoxes::RichTextBox3, printing::endOfReportBlock("Jan 16 2024  2:05PM"));
    QTextDocument body;
    fillLines(body, 600);
    frmPreview &preview = ui::form<frmPreview>();
    QImage measure = preview.blankPage();
    const printing::PageLayout layout = layoutOfLines(measure, 10);

    // Every page drawn in turn, each on a canvas of its own.
    class Canvases final : public printing::PageTarget
    {
    public:
        explicit Canvases(frmPreview &preview) : m_preview(preview), m_measure(preview.blankPage()) {}
        QPaintDevice &measure() override { return m_measure; }
        QPainter &beginPage(int) override
        {
            pages.push_back(m_preview.blankPage());
            m_painter = std::make_unique<QPainter>(&pages.back());
            return *m_painter;
        }
        void endPage(int, bool) override { m_painter.reset(); }
        std::deque<QImage> pages;

    private:
        frmPreview &m_preview;
        QImage m_measure;
        std::unique_ptr<QPainter> m_painter;
    } every(preview);
    ASSERT_TRUE(printing::drawPages(boxes, body, layout, every));
    ASSERT_EQ(every.pages.size(), 60u);

    ASSERT_TRUE(modPrinting::ShowResultPages(boxes, body, layout));
    ASSERT_EQ(preview.pageCount(), 60);
    EXPECT_EQ(preview.tabPreview->count(), 50);
    EXPECT_EQ(preview.Label2->text(), "Page 1 of 60");
    EXPECT_EQ(preview.drawnPageCount(), 1);
    for (const int page : {60, 1, 17, 59}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(preview.pageImage(page - 1) == every.pages[std::size_t(page - 1)]);
        EXPECT_LE(preview.drawnPageCount(), 3);
    }
    // Turned page by page to the end, each page on screen is the one the run drew.
    preview.cmdStart->click();
    for (int page = 1; page <= 60; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(preview.Slider1->value(), page);
        EXPECT_EQ(preview.tabPreview->tabText(preview.tabPreview->currentIndex()), QStringLiteral("Page %1").arg(page));
        EXPECT_TRUE(preview.picChild->pixmap().toImage().convertToFormat(QImage::Format_RGB32)
                    == every.pages[std::size_t(page - 1)].convertToFormat(QImage::Format_RGB32));
        EXPECT_LE(preview.drawnPageCount(), 3);
        preview.cmdNext->click();
    }
    // A tab chosen shows the page it names.
    preview.tabPreview->setCurrentIndex(0);
    const QString first = preview.tabPreview->tabText(0);
    EXPECT_EQ(QStringLiteral("Page %1").arg(preview.Slider1->value()), first);
    EXPECT_EQ(preview.Label2->text(), first + " of 60");
    EXPECT_TRUE(preview.picChild->pixmap().toImage().convertToFormat(QImage::Format_RGB32)
                == every.pages[std::size_t(preview.Slider1->value() - 1)].convertToFormat(QImage::Format_RGB32));
    // The pages are the result's own: the composition may go before the preview does.
    body.clear();
    boxes.assign(printing::ResultPrintBoxes::RichTextBox2, {});
    preview.cmdStart->click();
    EXPECT_TRUE(preview.pageImage(0) == every.pages.front());

    preview.close();
    EXPECT_EQ(preview.drawnPageCount(), 0);
    EXPECT_EQ(preview.pageCount(), 1);
    EXPECT_EQ(preview.tabPreview->count(), 1);
    EXPECT_TRUE(preview.picChild->pixmap().isNull());
}

} // namespace
