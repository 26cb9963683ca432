#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/report/RichTextLayout.h"
#include "support/Pictures.h"
#include "support/ReportText.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace {

report::Report fromXml(const QString &xml)
{
    return report::Report(report::Template::parse(xml, "Rich.rpt"));
}

const report::Item *findText(const report::Page &page, const QString &text)
{
    for (const report::Item &item : page.items)
        if (item.type == report::Item::Type::Text && item.text.contains(text))
            return &item;
    return nullptr;
}

QString rtfOf(const QString &body)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}"
                          "{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ")
           + body + QLatin1Char('}');
}

constexpr qreal Mm = 72 / 25.4;

} // namespace

// A result's text in a band: its runs keep their fonts and colours, the stored form's backticks
// come back as apostrophes, the band grows and what stood below the text moves down with it,
// and the spreadsheet gets the plain text.
TEST(ReportRichText, RunsKeepTheirFormatsAndTheBandGrows)
{
    report::Report r = fromXml(R"(<report page="A5" margins="10mm">
  <parameter name="Result"/>
  <title height="12mm">
    <richtext height="5mm" value="?Result" stored="true"/>
    <text y="6mm" height="5mm">-END OF REPORT-</text>
  </title>
</report>)");
    r.setParameter("Result", rtfOf("The heart`s size is normal.\\par {\\b IMPRESSION:} {\\cf1\\i Normal chest.}"
                                   "\\par Line three.\\par Line four.\\par"));
    const report::Document doc = r.run();
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page &page = doc.pages[0];
    const report::Item *first = findText(page, "The heart's size is normal.");
    const report::Item *bold = findText(page, "IMPRESSION:");
    const report::Item *red = findText(page, "Normal chest.");
    const report::Item *end = findText(page, "-END OF REPORT-");
    ASSERT_TRUE(first && bold && red && end);
    EXPECT_FALSE(first->font.bold);
    EXPECT_TRUE(bold->font.bold);
    EXPECT_EQ(bold->rect.top(), red->rect.top());
    EXPECT_LT(bold->rect.right(), red->rect.left() + 0.01);
    EXPECT_TRUE(red->font.italic);
    EXPECT_EQ(red->color, QColor(200, 0, 0));
    EXPECT_DOUBLE_EQ(first->font.size, 10);
    // Four lines of 10pt text do not fit in 5mm: the end line moved below the last one.
    const report::Item *last = findText(page, "Line four.");
    ASSERT_TRUE(last);
    EXPECT_GE(end->rect.top() + 0.01, last->rect.bottom());
    EXPECT_TRUE(reporttext::pageLines(page).join('\n').contains("The heart's size is normal."));
    bool exported = false;
    for (const report::ExportRow &row : doc.rows)
        for (const report::ExportCell &cell : row.cells)
            exported = exported || cell.value.toString().startsWith("The heart's size is normal.\nIMPRESSION: Normal chest.");
    EXPECT_TRUE(exported);
}

// A long result runs onto the next pages between its lines, never into the page footer; every
// paragraph is printed once, in order. The PDF shows the same text.
TEST(ReportRichText, ALongTextRunsOntoTheNextPages)
{
    report::Report r = fromXml(R"(<report page="A6" margins="10mm">
  <parameter name="Result"/>
  <detail height="5mm"><richtext value="?Result"/></detail>
  <pageFooter height="5mm"><text>Page {#page} of {#pages}</text></pageFooter>
</report>)");
    QString body;
    QStringList expected;
    for (int i = 1; i <= 120; ++i) {
        body += QStringLiteral("Paragraph number %1 of the result.\\par ").arg(i);
        expected << QStringLiteral("Paragraph number %1 of the result.").arg(i);
    }
    r.setParameter("Result", rtfOf(body));
    const report::Document doc = r.run();
    ASSERT_GE(doc.pages.size(), 3u);
    const qreal footerTop = doc.paperSize().height() - 15 * Mm;
    QStringList printed;
    for (const report::Page &page : doc.pages)
        for (const QString &line : reporttext::pageLines(page)) {
            if (!line.startsWith("Page "))
                printed << line;
        }
    for (const report::Page &page : doc.pages)
        for (const report::Item &item : page.items) {
            if (!item.text.startsWith("Page ")) {
                EXPECT_LE(item.rect.bottom(), footerTop + 0.01) << item.text.toStdString();
            }
        }
    EXPECT_EQ(printed, expected);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("rich.pdf");
    report::writePdf(doc, pdf);
    EXPECT_EQ(reporttext::pdfPages(pdf), int(doc.pages.size()));
    const QString text = reporttext::pdfText(pdf);
    EXPECT_TRUE(text.contains("Paragraph number 1 of the result."));
    EXPECT_TRUE(text.contains("Paragraph number 120 of the result."));
}

// Cells of a table row stand side by side on one line; a picture is drawn at its size; text
// that is no RTF is printed as it is.
TEST(ReportRichText, TablesPicturesAndPlainText)
{
    const report::FontSpec font;
    const report::RichTextBlock table = report::layoutRichText(
        rtfOf("Before\\par\\trowd\\cellx2000\\cellx4000\\intbl Left cell\\cell Right cell\\cell\\row "
              "\\trowd\\cellx2000\\cellx4000\\intbl Below\\cell Corner\\cell\\row After\\par"),
        400, font);
    auto item = [&](const QString &text) -> const report::Item * {
        for (const report::Item &i : table.items)
            if (i.text == text)
                return &i;
        return nullptr;
    };
    const report::Item *left = item("Left cell"), *right = item("Right cell"), *below = item("Below"),
                       *corner = item("Corner"), *after = item("After");
    ASSERT_TRUE(left && right && below && corner && after);
    EXPECT_EQ(left->rect.top(), right->rect.top());
    EXPECT_GE(right->rect.left(), 2000 / 20.0 - 0.5);   // the second column starts at 2000 twips
    EXPECT_GT(below->rect.top(), left->rect.top());
    EXPECT_EQ(below->rect.left(), left->rect.left());
    EXPECT_EQ(corner->rect.left(), right->rect.left());
    EXPECT_GT(after->rect.top(), below->rect.top());

    const QByteArray png = pictures::png(40, 20, Qt::blue);
    const report::RichTextBlock picture =
        report::layoutRichText(rtfOf("Film:\\par{\\pict\\pngblip\\picw40\\pich20 " + QString::fromLatin1(png.toHex())
                                     + "}\\par"),
                               400, font);
    const auto image = std::find_if(picture.items.begin(), picture.items.end(),
                                    [](const report::Item &i) { return i.type == report::Item::Type::Image; });
    ASSERT_NE(image, picture.items.end());
    ASSERT_TRUE(image->image);
    EXPECT_EQ(image->image->size(), QSize(40, 20));
    EXPECT_NEAR(image->rect.width(), 30, 1);       // 40 pixels of a 96-dpi screen are 30 points
    EXPECT_GE(picture.height, image->rect.bottom() - 0.01);

    const report::RichTextBlock plain = report::layoutRichText("Not rich text at all", 400, font);
    ASSERT_EQ(plain.items.size(), 1u);
    EXPECT_EQ(plain.items[0].text, "Not rich text at all");
    EXPECT_EQ(plain.items[0].font.family, font.family);
}

TEST(ReportRichText, TheElementNeedsAValue)
{
    try {
        fromXml(R"(<report><title><richtext stored="true"/></title></report>)");
        FAIL() << "a rich text without a value was accepted";
    } catch (const report::Error &e) {
        EXPECT_TRUE(e.description().contains("value")) << e.description().toStdString();
    }
}

// A word longer than many lines (a pasted token) is cut where each line is full, a bold part of
// it keeps its format, and it comes out whole: nothing put in to cut it reaches the items or the
// plain text.
TEST(ReportRichText, AWordOfManyLinesIsCutWhereEachLineIsFull)
{
    QString word;
    for (int i = 0; i < 6000; ++i)
        word += QChar(char16_t(u'a' + i % 26));
    const qreal width = 60 * Mm;
    const report::RichTextBlock block = report::layoutRichText(
        rtfOf(word.left(3000) + QStringLiteral("{\\b ") + word.mid(3000, 40) + QStringLiteral("}") + word.mid(3040)),
        width, report::FontSpec{QStringLiteral("DejaVu Sans"), 10});
    EXPECT_EQ(block.plainText, word);
    std::vector<const report::Item *> texts;
    for (const report::Item &item : block.items)
        if (item.type == report::Item::Type::Text)
            texts.push_back(&item);
    ASSERT_GT(texts.size(), 50u);
    QString joined;
    std::map<qreal, qreal> lineWidths;  // by the line's top
    for (const report::Item *item : texts) {
        EXPECT_FALSE(item->text.contains(QChar(0x200B)));
        joined += item->text;
        lineWidths[item->rect.top()] += item->rect.width();
        if (item->font.bold) {
            EXPECT_TRUE(word.mid(3000, 40).contains(item->text)) << item->text.toStdString();
        }
    }
    EXPECT_EQ(joined, word);
    lineWidths.erase(std::prev(lineWidths.end()));
    for (const auto &[top, used] : lineWidths) {
        EXPECT_LE(used, width + 0.01) << top;
        EXPECT_GT(used, width * 0.9) << top;
    }
}

namespace {

// A tab in a result's text moves what follows it to the next tab stop, as the editor shows it,
// not to one blank after the text before it.
TEST(ReportRichText, ATabPrintsAsFarAsTheEditorsTabStop)
{
    const report::RichTextBlock block =
        report::layoutRichText(rtfOf("LIVER:\\tab Normal in size.\\par A\\tab B\\tab C\\par"), 160 * Mm, report::FontSpec());
    QStringList texts;
    std::map<QString, qreal> left;
    for (const report::Item &item : block.items) {
        texts << item.text;
        left[item.text] = item.rect.left();
    }
    EXPECT_EQ(texts, QStringList({"LIVER:", "Normal in size.", "A", "B", "C"}));
    // The editor stops tabs every 80 pixels of its screen: 60 points.
    const qreal stop = 60;
    EXPECT_NEAR(left["Normal in size."], stop, 0.5);
    EXPECT_NEAR(left["B"], stop, 0.5);
    EXPECT_NEAR(left["C"], 2 * stop, 0.5);
}

} // namespace
