#include "platform/report/Report.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Progress.h"
#include "platform/report/TextMetrics.h"
#include "platform/db/Recordset.h"
#include "platform/types/Money.h"
#include "support/Pictures.h"
#include "support/PlacedBoxes.h"
#include "support/ReportText.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

report::Report fromXml(const QString &xml)
{
    return report::Report(report::Template::parse(xml, "Layout.rpt"));
}

// The texts of each page, line by line.
std::vector<QStringList> pagesText(const report::Document &doc)
{
    std::vector<QStringList> pages;
    for (const report::Page &page : doc.pages)
        pages.push_back(reporttext::pageLines(page));
    return pages;
}

constexpr qreal Mm = 72 / 25.4;

TEST(ReportLayout, GrowingTextPushesWhatIsBelowItAndRunsOnAcrossPages)
{
    report::Report r = fromXml(R"(<report page="A6" margins="10mm">
  <parameter name="Remarks"/>
  <detail height="10mm">
    <text height="5mm" grow="true">{?Remarks}</text>
    <text y="5mm" height="5mm">End of remarks</text>
  </detail>
  <pageFooter height="5mm"><text>Page {#page} of {#pages}</text></pageFooter>
</report>)");
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("word%1").arg(i);
    r.setParameter("Remarks", words.join(' '));
    const report::Document doc = r.run();

    ASSERT_GE(doc.pages.size(), 3u);
    QStringList printed;
    const qreal footerTop = doc.paperSize().height() - 15 * Mm;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        for (const report::Item &item : doc.pages[p].items) {
            if (item.text.startsWith("Page "))
                continue;
            EXPECT_LE(item.rect.bottom(), footerTop + 0.01) << item.text.toStdString() << " runs into the footer";
            printed << item.text;
        }
    }
    // Every word once, in order, then the text that stood below the remarks.
    EXPECT_EQ(printed.last(), "End of remarks");
    printed.removeLast();
    EXPECT_EQ(printed.join(' ').split(' ', Qt::SkipEmptyParts), words);
    const QStringList last = pagesText(doc).back();
    EXPECT_EQ(last.last(), QStringLiteral("Page %1 of %1").arg(doc.pages.size()));
}

// A word of many pages (a pasted token) is cut where each line is full, and each line costs its
// own letters, not the rest of the word: 200 KB lay out in well under a second here, where
// looking through the rest of the word at each line took minutes.
TEST(ReportLayout, AWordOfManyPagesIsCutIntoFullLinesInTheTimeOfItsLines)
{
    report::Report r = fromXml(R"(<report page="A4" margins="12mm">
  <parameter name="Token"/>
  <summary height="5mm"><text width="120mm" grow="true">{?Token}</text></summary>
</report>)");
    const QString word = reporttext::oneWord(200 * 1024);
    r.setParameter("Token", word);
    QElapsedTimer clock;
    clock.start();
    const report::Document doc = r.run();
    const qint64 ms = clock.elapsed();
    QString printed;
    qsizetype lines = 0;
    for (const report::Page &page : doc.pages)
        for (const report::Item &item : page.items) {
            EXPECT_LE(item.rect.width(), 120 * Mm + 0.01);
            printed += item.text;
            ++lines;
        }
    EXPECT_EQ(printed, word);
    EXPECT_LT(lines, word.size() / 60) << "lines are not full";
    EXPECT_LT(ms, 10000) << "the layout looks through the rest of the word at each line";
}

TEST(ReportLayout, GroupsStartPagesAndTheirHeadersNeverStandAloneAtThePageFoot)
{
    const QString xml = R"(<report page="A6" margins="10mm">
  <pageHeader height="6mm"><text>{Section} - page {#page} of {#pages}</text></pageHeader>
  <group by="Section" newPage="true">
    <header height="6mm"><text>Section {Section}</text></header>
    <footer height="6mm"><text>{count()} in {Section}</text></footer>
  </group>
  <group by="Kind">
    <header height="6mm"><text>Kind {Kind}</text></header>
  </group>
  <detail height="5mm"><text>{#grouprow}. {Patient}</text></detail>
</report>)";
    for (int first = 14; first <= 26; ++first) {
        SCOPED_TRACE(first);
        std::vector<QVariantList> rows;
        for (int i = 0; i < first + 3; ++i)
            rows.push_back({"A", i < first ? "k1" : "k2", QStringLiteral("Patient %1").arg(i)});
        rows.push_back({"B", "k1", "Patient B"});
        const report::Document doc = fromXml(xml).run(db::Recordset({"Section", "Kind", "Patient"}, rows));
        const std::vector<QStringList> pages = pagesText(doc);
        for (const QStringList &page : pages)
            EXPECT_FALSE(page.last().startsWith("Kind ")) << page.join('\n').toStdString();
        // Section B has a page of its own, whose header names it.
        const QStringList &last = pages.back();
        EXPECT_EQ(last.join('\n').toStdString(),
                  QStringLiteral("B - page %1 of %1\nSection B\nKind k1\n1. Patient B\n1 in B").arg(pages.size()).toStdString());
        EXPECT_TRUE(pages.front().front().startsWith("A - page 1 of"));
    }
}

TEST(ReportLayout, FormulasConditionsAndRowNumbers)
{
    const QString xml = R"xml(<report>
  <formula name="TITLE"/>
  <formula name="Net">Amount - Discount</formula>
  <data><sql>SELECT Patient, Amount, Discount FROM radiology.tbCharge</sql>
        <column name="Amount" kind="money"/><column name="Discount" kind="money"/></data>
  <title height="6mm"><text>{@TITLE}</text><text x="80mm" visible="isnull(@TITLE)">(no title)</text></title>
  <detail height="5mm">
    <text>{#row}. {Patient} {@Net:0.00}</text>
    <text x="80mm" visible="@Net &gt; 100">high</text>
  </detail>
  <summary height="5mm" visible="count() &gt; 2"><text>many</text></summary>
</report>)xml";
    const std::vector<QVariantList> rows{{"Ana", "150.00", "10.01"}, {"Ben", 50, QVariant()}};
    report::Report r = fromXml(xml);
    r.setFormula("TITLE", "Cost Center Slip");
    EXPECT_EQ(pagesText(r.run(db::Recordset({"Patient", "Amount", "Discount"}, rows))).front().join('\n').toStdString(),
              "Cost Center Slip\n1. Ana 139.99 | high\n2. Ben 50.00");

    // No rows: the bands around the rows still print, once, on one page.
    const report::Document empty = fromXml(xml).run(db::Recordset({"Patient", "Amount", "Discount"}, {}));
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_EQ(pagesText(empty).front().join('\n').toStdString(), "(no title)");
}

TEST(ReportLayout, HeadersThatFillThePageAreAFaultNotAnEndlessReport)
{
    report::Report r = fromXml(R"(<report page="A6" margins="10mm">
  <pageHeader height="100mm"/>
  <pageFooter height="30mm"/>
  <detail height="5mm"><text>row</text></detail>
</report>)");
    try {
        r.run();
        FAIL() << "laid out";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.message().toStdString(), "Layout.rpt: the headers and footers of page 1 leave no room for the report's rows");
    }
}

TEST(ReportLayout, PicturesFromAColumnKeepTheirShape)
{
    const QByteArray png = pictures::png(40, 20, Qt::red);

    report::Report r = fromXml(R"(<report margins="10mm">
  <detail height="40mm"><image x="5mm" width="40mm" height="40mm" value="Photo"/></detail>
</report>)");
    const report::Document doc = r.run(db::Recordset({"Photo"}, {{png}, {QByteArray("not a picture")}}));
    std::vector<report::Item> images;
    for (const report::Item &item : doc.pages.at(0).items)
        if (item.type == report::Item::Type::Image)
            images.push_back(item);
    ASSERT_EQ(images.size(), 1u);   // a value that is no picture draws nothing
    EXPECT_NEAR(images[0].rect.left(), 15 * Mm, 0.01);
    EXPECT_NEAR(images[0].rect.width(), 40 * Mm, 0.01);
    EXPECT_NEAR(images[0].rect.height(), 20 * Mm, 0.01);
}

// Each stage of a long layout answers to its progress dialog, the laying out of pages too, so
// Cancel stops a long report wherever it stands.
TEST(ReportLayout, ALongLayoutAnswersToItsProgressAtEachStage)
{
    class Recording final : public report::Progress
    {
    public:
        bool advance(const QString &stage, int, int) override
        {
            stages << stage;
            return stage != stopAt;
        }
        QString stopAt;
        QStringList stages;
    };
    std::vector<QVariantList> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({QStringLiteral("Patient %1").arg(i)});
    const db::Recordset data({"Patient"}, rows);
    const QString xml = R"(<report page="A6"><detail height="5mm"><text>{Patient}</text></detail></report>)";

    Recording heard;
    fromXml(xml).run(data, nullptr, &heard);
    EXPECT_GE(heard.stages.count("Preparing the report..."), 3000 / 256);
    EXPECT_GE(heard.stages.count("Laying out the pages..."), 3000 / 256);

    Recording cancelling;
    cancelling.stopAt = "Laying out the pages...";
    try {
        fromXml(xml).run(data, nullptr, &cancelling);
        FAIL() << "laid out";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.kind(), report::Error::Kind::Cancelled);
    }
}

// Many small groups, each with its header, rows, footer and total.
TEST(ReportLayout, TenThousandGroupsEachGetTheirHeaderAndFooter)
{
    constexpr int Groups = 10000;
    std::vector<QVariantList> rows;
    for (int g = 0; g < Groups; ++g)
        for (int i = 0; i < 2; ++i)
            rows.push_back({QStringLiteral("G%1").arg(g, 5, 10, QLatin1Char('0')), qint64(g + i)});
    const report::Document doc = fromXml(R"(<report page="A4" margins="10mm">
  <group by="Section" repeatHeader="true">
    <header height="5mm"><text>Section {Section}</text></header>
    <footer height="5mm"><text>{count()} in {Section}: {sum(Amount)}</text></footer>
  </group>
  <detail height="5mm"><text>{#grouprow}. {Amount}</text></detail>
  <summary height="5mm"><text>{count()} rows</text></summary>
</report>)").run(db::Recordset({"Section", "Amount"}, rows));

    QStringList lines;
    for (const QStringList &page : pagesText(doc))
        lines << page;
    EXPECT_EQ(lines.filter(QRegularExpression("^2 in G\\d{5}: \\d+$")).size(), Groups);
    EXPECT_EQ(lines.last(), QStringLiteral("%1 rows").arg(2 * Groups));
    const qsizetype header = lines.indexOf("Section G09999");
    ASSERT_GE(header, 0);
    EXPECT_EQ(lines.mid(header, 4), QStringList({"Section G09999", "1. 9999", "2. 10000", "2 in G09999: 19999"}));
}

} // namespace

namespace {

// A grand total wider than its box is printed whole on its line, whatever its width; a text in
// the same box still wraps.
TEST(ReportLayout, AFigureWiderThanItsBoxIsPrintedWhole)
{
    report::Report r = fromXml(R"(<report page="A6" margins="10mm">
  <parameter name="Total" kind="money"/>
  <parameter name="Count" kind="number"/>
  <parameter name="Words"/>
  <summary height="20mm">
    <text width="12mm" height="5mm" align="right">{?Total:#,##0.00}</text>
    <text y="5mm" width="12mm" height="5mm">{?Count:#,##0}</text>
    <text y="10mm" width="12mm" height="5mm">{?Words}</text>
  </summary>
</report>)");
    r.setParameter("Total", QVariant::fromValue(Money::fromCents(7500000520000)));
    r.setParameter("Count", 1234567890.0);
    r.setParameter("Words", "wide words wrapped");
    const report::Document doc = r.run();
    ASSERT_EQ(doc.pages.size(), 1u);
    QStringList printed;
    for (const report::Item &item : doc.pages[0].items)
        printed << item.text;
    EXPECT_TRUE(printed.contains("75,000,005,200.00")) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.contains("1,234,567,890")) << printed.join('|').toStdString();
    EXPECT_FALSE(printed.contains("wide words wrapped")) << "a text is still cut to its box";
}

} // namespace

namespace {

// A text whose height the template does not write takes the room down to what stands below it:
// a value too long for that room, or for its one line kept whole, is cut there, ending in an
// ellipsis within its box, instead of running over the row below; one that grows wraps in its
// own column and pushes the row below down.
TEST(ReportLayout, AValueTooLongForItsRoomEndsInAnEllipsisOrPushesTheRowBelowDown)
{
    const QString name = QStringLiteral("DELA CRUZ-MACAPAGAL Y BUENAVENTURA, MA. CONCEPCION WILHELMINA");
    const QChar ellipsis(0x2026);
    report::TextMetrics metrics;
    for (const QString attributes : {QStringLiteral("grow=\"false\""), QStringLiteral("wrap=\"false\""),
                                     QStringLiteral("grow=\"true\"")}) {
        SCOPED_TRACE(attributes.toStdString());
        const bool grow = attributes == QStringLiteral("grow=\"true\"");
        report::Report r = fromXml(QStringLiteral(R"(<report page="A6" margins="10mm">
  <parameter name="Name"/>
  <detail height="12mm">
    <text width="25mm">Patient:</text>
    <text x="25mm" width="40mm" %1>{?Name}</text>
    <text y="5mm" width="25mm">Examination:</text>
    <text x="25mm" y="5mm" width="40mm">CHEST PA</text>
    <line y1="10mm"/>
  </detail>
</report>)").arg(attributes));
        r.setParameter("Name", name);
        const report::Document doc = r.run();
        ASSERT_EQ(doc.pages.size(), 1u);
        QStringList value;
        qreal valueBottom = 0;
        std::map<QString, qreal> top;
        for (const report::Item &item : doc.pages[0].items) {
            top[item.text] = item.rect.top();
            if (item.type == report::Item::Type::Text && item.rect.left() > 24 * Mm && item.text != "CHEST PA") {
                value << item.text;
                valueBottom = std::max(valueBottom, item.rect.bottom());
                EXPECT_LE(metrics.width(item.font, item.text), 40 * Mm + 0.01) << item.text.toStdString();
            }
        }
        // Cut: one line, the start of the name and an ellipsis; grown: every word, on lines of
        // its own column.
        EXPECT_EQ(value.size() == 1, !grow) << value.join('|').toStdString();
        if (grow) {
            EXPECT_EQ(value.join(' '), name);
        } else {
            ASSERT_TRUE(value.last().endsWith(ellipsis)) << value.join('|').toStdString();
            EXPECT_TRUE(name.startsWith(value.last().chopped(1))) << value.join('|').toStdString();
            // The printed page reads the ellipsis: the font has it.
            QTemporaryDir dir;
            const QString pdf = dir.filePath("cut.pdf");
            report::writePdf(doc, pdf);
            QStringList words;
            for (const placedboxes::Page &page : placedboxes::ofPdf(pdf))
                for (const placedboxes::Text &word : page.texts)
                    words << word.text;
            EXPECT_TRUE(words.contains(value.last().split(' ').last())) << words.join('|').toStdString();
        }
        // The row below starts below the value's last line, as far below it as below a value of
        // one line, its caption beside its own value.
        const qreal rowSpacing = 5 * Mm - metrics.lineHeight(report::FontSpec{});
        EXPECT_LE(valueBottom, top["CHEST PA"] + 0.01);
        EXPECT_NEAR(top["Examination:"], top["CHEST PA"], 0.01);
        EXPECT_NEAR(top["CHEST PA"] - top["Patient:"], grow ? valueBottom + rowSpacing - top["Patient:"] : 5 * Mm, 0.01);
    }
}

} // namespace

namespace {

// Columns the template butts together (a left-aligned name, a right-aligned figure, a doctor)
// print their words a gutter apart, however full each column's lines are; a joined surname too
// long for its column breaks after its hyphen, inside its own column.
TEST(ReportLayout, ColumnsSideBySideKeepAGutterAndAJoinedWordBreaksAtItsHyphen)
{
    report::Report r = fromXml(R"(<report page="A5" orientation="landscape" margins="10mm" size="9">
  <parameter name="Patient"/>
  <parameter name="Amount" kind="money"/>
  <parameter name="Doctor"/>
  <detail height="5mm">
    <text width="30mm" grow="true">{?Patient}</text>
    <text x="30mm" width="20mm" align="right">{?Amount:#,##0.00}</text>
    <text x="50mm" width="35mm" grow="true">{?Doctor}</text>
    <text x="85mm" width="30mm">VILLANUEVA</text>
  </detail>
</report>)");
    const QString doctor = QStringLiteral("VILLAFRANCA-O'SULLIVAN DE LOS SANTOS, MA. CONCEPCION");
    r.setParameter("Patient", "TOLENTINO, ROBERTO SALVADOR MAGSAYSAY");
    r.setParameter("Amount", QVariant::fromValue(Money::fromCents(9999999)));
    r.setParameter("Doctor", doctor);
    const report::Document doc = r.run();
    ASSERT_EQ(doc.pages.size(), 1u);
    const placedboxes::Page page = placedboxes::ofReportPage(doc.pages[0]);
    const QStringList close = placedboxes::touching(page, placedboxes::MinimumGutter, 0.5);
    EXPECT_TRUE(close.isEmpty()) << close.join('\n').toStdString();
    QStringList doctorLines;
    for (const report::Item &item : doc.pages[0].items)
        if (item.rect.left() > 49 * Mm && item.rect.left() < 84 * Mm)
            doctorLines << item.text;
    ASSERT_GE(doctorLines.size(), 2) << doctorLines.join('|').toStdString();
    EXPECT_EQ(doctorLines[0], "VILLAFRANCA-") << doctorLines.join('|').toStdString();
    EXPECT_EQ(doctorLines.join(' ').replace("- ", "-"), doctor);
}

// The gutter check itself: two texts of one line closer than the gutter are found (a word
// space apart too: the columns read as one), texts a gutter apart or on lines of their own are
// not; the report keeps its columns that far apart.
TEST(ReportLayout, TheGutterCheckFindsTextsOfOneLineThatTouch)
{
    report::TextMetrics metrics;
    const report::FontSpec font;                 // the body font, 9 points
    const qreal space = metrics.width(font, QStringLiteral(" "));
    EXPECT_GE(metrics.gutter(font), placedboxes::MinimumGutter * space);
    struct Case { const char *name; QRectF second; bool found; };
    const QRectF first(100, 100, 50, 10);
    const Case cases[] = {
        {"1.25 pt apart", QRectF(151.25, 100, 40, 10), true},
        {"0.48 pt apart, a line lower by a little", QRectF(150.48, 102, 40, 10), true},
        {"a word space apart", QRectF(150 + space, 100, 40, 10), true},
        {"3 pt apart", QRectF(153, 100, 40, 10), true},
        {"printed over", QRectF(140, 100, 40, 10), true},
        {"a gutter apart", QRectF(150 + metrics.gutter(font), 100, 40, 10), false},
        {"on the line below", QRectF(151, 110, 40, 10), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const placedboxes::Page page{{{"SALVADOR", first, first, false, space}, {"OUT-PATIENT", c.second, c.second, false, space}}, {}};
        EXPECT_EQ(!placedboxes::touching(page, placedboxes::MinimumGutter, 0.5).isEmpty(), c.found);
    }
}

// Rows whose names wrap: each row as tall as its lines and the band's spacing below them, so the
// next row stands as far below a wrapped row's last line as below a row of one line.
TEST(ReportLayout, AWrappedRowKeepsTheRowSpacingAboveTheNextRow)
{
    report::Report r = fromXml(R"(<report page="A5" orientation="landscape" margins="10mm" size="9">
  <data given="true"><column name="Patient" kind="text"/><column name="Kind" kind="text"/></data>
  <detail height="5mm">
    <text width="30mm" grow="true">{Patient}</text>
    <text x="30mm" width="30mm">{Kind}</text>
  </detail>
</report>)");
    const std::vector<QVariantList> rows{{"TOLENTINO, ROBERTO SALVADOR MAGSAYSAY", "OUT-PATIENT"},
                                         {"CRUZ, ANA", "IN-PATIENT"},
                                         {"TOLENTINO, ROBERTO SALVADOR MAGSAYSAY", "OUT-PATIENT"},
                                         {"CRUZ, ANA", "IN-PATIENT"}};
    const report::Document doc = r.run(db::Recordset({"Patient", "Kind"}, rows));
    ASSERT_EQ(doc.pages.size(), 1u);
    report::TextMetrics metrics;
    const qreal lineHeight = metrics.lineHeight(report::FontSpec{});
    std::vector<qreal> rowTops;          // where each row's Kind stands: its first line
    for (const report::Item &item : doc.pages[0].items)
        if (item.text.endsWith("-PATIENT"))
            rowTops.push_back(item.rect.top());
    ASSERT_EQ(rowTops.size(), 4u);
    for (size_t row = 0; row + 1 < rowTops.size(); ++row) {
        SCOPED_TRACE(row);
        qreal bottom = 0;
        int lines = 0;
        for (const report::Item &item : doc.pages[0].items)
            if (item.rect.top() >= rowTops[row] - 0.01 && item.rect.top() < rowTops[row + 1] - 0.01 && item.rect.left() < 30 * Mm) {
                bottom = std::max(bottom, item.rect.bottom());
                ++lines;
            }
        EXPECT_EQ(lines > 1, row % 2 == 0);
        EXPECT_NEAR(rowTops[row + 1] - bottom, 5 * Mm - lineHeight, 0.01);
    }
    const QStringList crowded = placedboxes::crowded(placedboxes::ofReportPage(doc.pages[0]), placedboxes::MinimumRowGap, 0.5);
    EXPECT_TRUE(crowded.isEmpty()) << crowded.join('\n').toStdString();
}

// The row check itself: a row under another's last line closer than the row gap is found, the
// next line of the same text right under its line and a row a gap lower are not.
TEST(ReportLayout, TheRowCheckFindsARowThatTouchesTheRowAbove)
{
    const QRectF cell(100, 100, 80, 10);
    struct Case { const char *name; placedboxes::Text lower; bool found; };
    const Case cases[] = {
        {"the next row 0.008 pt below", {"CRUZ,", QRectF(100, 110.008, 30, 10), cell.translated(0, 10.008), false}, true},
        {"the next row's other column, under the wrapped line", {"IN-PATIENT", QRectF(110, 110.5, 40, 10), QRectF(105, 110.5, 80, 10), false}, true},
        {"the same text's next line", {"SALVADOR", QRectF(100, 110, 40, 10), cell.translated(0, 10), true}, false},
        {"a next line of another box", {"SALVADOR", QRectF(100, 110, 40, 10), QRectF(90, 110, 90, 10), true}, true},
        {"the next row a gap below", {"CRUZ,", QRectF(100, 114, 30, 10), cell.translated(0, 14), false}, false},
        {"beside it", {"CRUZ,", QRectF(200, 110, 30, 10), QRectF(200, 110, 30, 10), false}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const placedboxes::Page page{{{"TOLENTINO,", QRectF(100, 100, 60, 10), cell, false}, c.lower}, {}};
        EXPECT_EQ(!placedboxes::crowded(page, placedboxes::MinimumRowGap, 0.5).isEmpty(), c.found);
    }
}

} // namespace
