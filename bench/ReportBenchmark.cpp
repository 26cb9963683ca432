/*
 * Times turning table rows into a paged PDF, and laying out one very long text. The first
 * benchmark that needs rows fills a temporary SQLite table, which later ones share; the date range
 * then decides how many rows a run reads. For the PDF runs, a template goes through query, layout
 * and writing, and a hand-written twin does the same in two steps, one placing text in page
 * coordinates and one drawing it. The twin's heights, columns and page breaks copy the template's,
 * so a change to one needs the same change in the other for the ratios to keep their meaning.
 */
#include "BenchTarget.h"
#include "LongText.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/types/Money.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

// The report runtime beside its floor: the same pages from the same query, once through a
// template (Report::run, then writePdf) and once by a small routine written by hand for this
// one report (query, place the lines, draw them on a QPdfWriter). Each iteration runs both, so
// the ratios compare runs made in the same conditions; the counters give their medians.

namespace {

const db::Catalog &benchCatalog()
{
    // Built on the first call and kept static, so the returned reference stays valid until the
    // process ends.
    static const db::Catalog c = [] {
        db::Catalog c;
        // ChargeID is left out of the insert and serves as the last sort key, which gives rows of
        // the same section, doctor and kind a fixed order.
        c.table("radiology", "tbBenchCharge")
            .identity("ChargeID")
            .text("Section", 10)
            .text("Doctor", 40)
            .text("Kind", 10)
            .dateTime("ChargeDate")
            .text("Patient", 60)
            .money("Amount");
        return c;
    }();
    return c;
}

// Three levels of groups (section, doctor, kind) with totals, over the detail rows.
const char *const BenchTemplate = R"(<report page="A4" margins="12mm" size="8" title="Charges">
  <parameters><parameter name="@FirstDay" kind="date"/><parameter name="@LastDay" kind="datetime" dayEnd="true"/></parameters>
  <data>
    <sql>SELECT Section, Doctor, Kind, ChargeDate, Patient, Amount FROM radiology.tbBenchCharge
         WHERE ChargeDate BETWEEN :FirstDay AND :LastDay ORDER BY Section, Doctor, Kind, ChargeID</sql>
    <column name="ChargeDate" kind="datetime"/><column name="Amount" kind="money"/>
  </data>
  <title height="10mm"><text align="center" bold="true" size="12">{#title}</text></title>
  <columnHeader height="5mm"><text width="30mm" bold="true">Date</text><text x="30mm" width="80mm" bold="true">Patient</text>
    <text x="150mm" width="30mm" align="right" bold="true">Amount</text><line y1="4.5mm"/></columnHeader>
  <group by="Section" repeatHeader="true">
    <header height="6mm"><text bold="true" size="10">Section {Section}</text></header>
    <footer height="6mm"><text x="30mm" width="100mm">Total {Section} ({count()})</text>
      <text x="150mm" width="30mm" align="right" bold="true">{sum(Amount):#,##0.00}</text></footer>
  </group>
  <group by="Doctor">
    <header height="5mm"><text x="5mm" bold="true">{Doctor}</text></header>
    <footer height="5mm"><text x="30mm" width="100mm">{Doctor}: {count()} charges</text>
      <text x="150mm" width="30mm" align="right">{sum(Amount):#,##0.00}</text></footer>
  </group>
  <group by="Kind">
    <header height="5mm"><text x="10mm">{Kind}</text></header>
    <footer height="5mm"><text x="150mm" width="30mm" align="right">{sum(Amount):#,##0.00}</text></footer>
  </group>
  <detail height="4.5mm">
    <text width="30mm">{ChargeDate:mm/dd/yyyy hh:mm}</text>
    <text x="30mm" width="80mm">{Patient}</text>
    <text x="115mm" width="30mm">{iif(Amount &gt; 500, 'high', '')}</text>
    <text x="150mm" width="30mm" align="right">{Amount:#,##0.00}</text>
  </detail>
  <summary height="8mm"><text x="30mm" width="100mm" bold="true">Grand total ({count()})</text>
    <text x="150mm" width="30mm" align="right" bold="true">{sum(Amount):#,##0.00}</text></summary>
  <pageFooter height="5mm"><text align="right">Page {#page} of {#pages}</text></pageFooter>
</report>)";

// The first 10,000 rows fall in January 2024, the rest from February on: a run over January
// keeps the pages of the 10,000-row report whatever else the table holds.
constexpr int JanuaryRows = 10000;
constexpr int AllRows = 100000;

struct Fixture
{
    // Declared before the connection so that it is destroyed after it: the database file's
    // directory must outlive the connection using it.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> db;
};

Fixture &fixture()
{
    // The fill runs once, on the first call, and outside the timed part. Later callers get the
    // same rows, so no benchmark may change them.
    static Fixture f = [] {
        Fixture f;
        f.db = std::make_unique<db::Connection>(db::Settings::embedded(f.dir.filePath("bench.sqlite")), benchCatalog());
        f.db->ensureSchema();
        const char *sections[] = {"CT", "XR", "US", "MRI", "MAMMO"};
        const char *kinds[] = {"IN", "OUT", "ER", "WALK-IN"};
        // One transaction spans all the inserts, which spares SQLite a commit to disk for each of
        // the 100,000 rows.
        db::Transaction tx(*f.db);
        for (int i = 0; i < AllRows; ++i) {
            // January rows use days 1 to 28. The others spread over 300 days from February 1, so
            // the last falls on November 26, 2024, inside the full-year run.
            const QDate day = i < JanuaryRows ? QDate(2024, 1, 1 + i % 28) : QDate(2024, 2, 1).addDays(i % 300);
            // The remainders fix the grouping. A doctor's number (i % 10) implies the section (i %
            // 5), so each section has two doctors, and each doctor meets two of the four kinds.
            // That makes 20 kind groups, of 500 rows each in January. Amounts run from 100.00 up
            // to 999.99; row 1 gets 10000 + 37 cents, or 100.37.
            f.db->execute("INSERT INTO radiology.tbBenchCharge (Section, Doctor, Kind, ChargeDate, Patient, Amount) "
                          "VALUES (:s, :d, :k, :t, :p, :a)",
                          {{":s", sections[i % 5]}, {":d", QStringLiteral("Dr. Reader %1").arg(i % 10)}, {":k", kinds[i % 4]},
                           {":t", QDateTime(day, QTime(8 + i % 10, i % 60))},
                           {":p", QStringLiteral("Patient %1, Juan Dela Cruz").arg(i)},
                           {":a", QVariant::fromValue(Money::fromCents(10000 + (i * 37) % 90000))}});
        }
        tx.commit();
        return f;
    }();
    return f;
}

// ---- The floor: this one report written by hand ----------------------------------------

constexpr qreal Mm = 72 / 25.4;

// One piece of text already placed on a page. Its rectangle includes the margins, so drawing needs
// no further layout.
struct Line
{
    QRectF rect;            // points, from the paper's corner
    QString text;
    int font = 0;           // index into the floor's fonts
    bool right = false;
    bool center = false;
    bool numbered = false;  // "Page n of" waits for the page count
};

// A page's texts and ruled lines, both in points from the paper's corner.
struct FloorPage
{
    std::vector<Line> lines;
    std::vector<QLineF> rules;
};

// The values index the font array in floorDraw, whose size and loop bound are both 4; a new font
// means changing those too.
enum FloorFont { Plain, Bold, Heading, Title };

// "#,##0.00" from whole cents, without a binary double.
QString amountText(Money m)
{
    // Rounds to cents first, then divides the raw units down to whole cents, so the rest is
    // integer work.
    const qint64 cents = m.roundedToCents().raw() / (Money::Scale / 100);
    QString digits = QString::number(std::abs(cents / 100));
    // Commas go in from the right: "1234567" becomes "1234,567", then "1,234,567". With three
    // digits or fewer the loop does not run, so no comma leads the number.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    // The sign is taken from the whole amount, not from the units, so -5 cents gives "-0.05"
    // although its unit part is zero.
    const qint64 rest = std::abs(cents % 100);
    return (cents < 0 ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') + QLatin1Char('0' + rest / 10)
           + QLatin1Char('0' + rest % 10);
}

// "MM/dd/yyyy hh:mm" from the stored "yyyy-MM-dd HH:mm:ss", as a hand-written report reads it.
QString dateText(const QVariant &v)
{
    // The value may arrive as a real date-time or as text. Text is cut by position: "2024-01-05
    // 08:07:00" gives "01/05/2024 08:07".
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    const QString s = v.toString();
    return s.mid(5, 2) + QLatin1Char('/') + s.mid(8, 2) + QLatin1Char('/') + s.left(4) + QLatin1Char(' ') + s.mid(11, 5);
}

// Walks the sorted rows once, keeping a current height y on the last page. Headers are placed when
// a group key differs from the previous row, footers when it differs from the next, and room()
// starts a new page before a block that would not fit.
std::vector<FloorPage> floorPlace(db::Connection &db, const QDate &first, const QDate &last)
{
    // Must select the same rows in the same order as the template. The upper bound is the last
    // millisecond of the last day, so that whole day counts.
    const db::Recordset rs = db.query(
        "SELECT Section, Doctor, Kind, ChargeDate, Patient, Amount FROM radiology.tbBenchCharge "
        "WHERE ChargeDate BETWEEN :FirstDay AND :LastDay ORDER BY Section, Doctor, Kind, ChargeID",
        {{":FirstDay", QDateTime(first, QTime(0, 0))}, {":LastDay", QDateTime(last, QTime(23, 59, 59, 999))}});
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const qreal margin = 12 * Mm, width = paper.width() - 2 * margin;
    // The body ends where the 5 mm page footer begins, so rows cannot run into the page number.
    const qreal footerTop = paper.height() - margin - 5 * Mm, bottom = footerTop;
    const qreal amountW = 30 * Mm;

    std::vector<FloorPage> pages(1);
    qreal y = margin, bodyTop = y;
    QString section;                 // the section whose header repeats atop a new page
    // Places text at the current y without moving it, so the cells of one row can share a height;
    // the caller advances y after the row.
    auto text = [&](qreal x, qreal w, qreal h, const QString &s, int font, bool right = false) {
        pages.back().lines.push_back({QRectF(margin + x, y, w, h), s, font, right, false, false});
    };
    auto sectionHeader = [&] { text(0, width, 6 * Mm, QStringLiteral("Section ") + section, Heading); y += 6 * Mm; };
    // Closes the current page with its footer and opens the next. On the first call the page is
    // still empty, so it gets headings only and no extra page is added.
    auto startPage = [&](bool repeat) {
        if (!pages.back().lines.empty()) {
            pages.back().lines.push_back({QRectF(margin, footerTop, width, 5 * Mm), QStringLiteral("Page "), Plain, true, false, true});
            pages.emplace_back();
        }
        y = margin;
        // The title takes 10 mm on the first page alone, so later pages hold more rows.
        if (pages.size() == 1) {
            pages.back().lines.push_back({QRectF(margin, y, width, 10 * Mm), QStringLiteral("Charges"), Title, false, true, false});
            y += 10 * Mm;
        }
        text(0, 30 * Mm, 5 * Mm, QStringLiteral("Date"), Bold);
        text(30 * Mm, 80 * Mm, 5 * Mm, QStringLiteral("Patient"), Bold);
        text(150 * Mm, amountW, 5 * Mm, QStringLiteral("Amount"), Bold, true);
        pages.back().rules.emplace_back(margin, y + 4.5 * Mm, margin + width, y + 4.5 * Mm);
        y += 5 * Mm;
        if (repeat && !section.isEmpty())
            sectionHeader();
        // Marks where the headings end. room() compares y with it to tell whether the page holds
        // any body yet.
        bodyTop = y;
    };
    // A block of `height` that must stand with `with` more below it on one page.
    auto room = [&](qreal height, qreal with, bool repeat) {
        // The 0.01 point absorbs rounding in the summed heights. A block directly under the
        // headings stays even if too tall, since a new page would give it no more space. On a
        // later page with a repeated section header the body runs from 23 mm to 280 mm, which
        // holds 57 detail rows of 4.5 mm.
        if (y + height + with > bottom + 0.01 && y > bodyTop + 0.01)
            startPage(repeat);
    };
    startPage(false);

    // With no rows the loop is skipped and the result is one page with headings and "Grand total
    // (0)".
    const int n = rs.count();
    Money total, sectionSum, doctorSum, kindSum;
    int sectionCount = 0, doctorCount = 0;
    for (int i = 0; i < n; ++i) {
        const QString s = rs.text(i, 0), d = rs.text(i, 1), k = rs.text(i, 2);
        const bool newSection = i == 0 || s != rs.text(i - 1, 0);
        // Each level also starts anew when the level above it does, so a doctor or kind with the
        // same name in the next group still gets its own header and totals.
        const bool newDoctor = newSection || d != rs.text(i - 1, 1);
        const bool newKind = newDoctor || k != rs.text(i - 1, 2);
        if (newSection) {
            section.clear();
            // Keeps the section header with what follows it: 5 mm for the doctor, 5 mm for the
            // kind and 4.5 mm for the first detail make 14.5 mm. No header is repeated on a break
            // here, because the new section's own comes next.
            room(6 * Mm, 14.5 * Mm, false);
            section = s;
            sectionHeader();
            sectionSum = Money();
            sectionCount = 0;
        }
        if (newDoctor) {
            // The 9.5 mm are the kind header and the first detail row, so a doctor's name does not
            // end a page alone.
            room(5 * Mm, 9.5 * Mm, true);
            text(5 * Mm, width - 5 * Mm, 5 * Mm, d, Bold);
            y += 5 * Mm;
            doctorSum = Money();
            doctorCount = 0;
        }
        if (newKind) {
            room(5 * Mm, 4.5 * Mm, true);
            text(10 * Mm, width - 10 * Mm, 5 * Mm, k, Plain);
            y += 5 * Mm;
            kindSum = Money();
        }
        const Money amount = db::Recordset::toMoney(rs.value(i, 5));
        room(4.5 * Mm, 0, true);
        text(0, 30 * Mm, 4.5 * Mm, dateText(rs.value(i, 3)), Plain);
        text(30 * Mm, 80 * Mm, 4.5 * Mm, rs.text(i, 4), Plain);
        // Strictly above, as in the template: 500.00 gets no mark and 500.01 does.
        if (amount > Money::fromCents(50000))
            text(115 * Mm, 30 * Mm, 4.5 * Mm, QStringLiteral("high"), Plain);
        text(150 * Mm, amountW, 4.5 * Mm, amountText(amount), Plain, true);
        y += 4.5 * Mm;
        total += amount;
        sectionSum += amount;
        doctorSum += amount;
        kindSum += amount;
        ++sectionCount;
        ++doctorCount;

        // Compares all three keys, because the next row can have the same kind under another
        // doctor. On the last row i + 1 == n is tested first, which keeps the look-ahead inside
        // the recordset.
        const bool lastOfKind = i + 1 == n || k != rs.text(i + 1, 2) || d != rs.text(i + 1, 1) || s != rs.text(i + 1, 0);
        const bool lastOfDoctor = i + 1 == n || d != rs.text(i + 1, 1) || s != rs.text(i + 1, 0);
        const bool lastOfSection = i + 1 == n || s != rs.text(i + 1, 0);
        // Footers close from the innermost group outwards: kind, doctor, section.
        if (lastOfKind) {
            room(5 * Mm, 0, true);
            text(150 * Mm, amountW, 5 * Mm, amountText(kindSum), Plain, true);
            y += 5 * Mm;
        }
        if (lastOfDoctor) {
            room(5 * Mm, 0, true);
            text(30 * Mm, 100 * Mm, 5 * Mm, d + QStringLiteral(": ") + QString::number(doctorCount) + QStringLiteral(" charges"), Plain);
            text(150 * Mm, amountW, 5 * Mm, amountText(doctorSum), Plain, true);
            y += 5 * Mm;
        }
        if (lastOfSection) {
            room(6 * Mm, 0, true);
            text(30 * Mm, 100 * Mm, 6 * Mm, QStringLiteral("Total %1 (%2)").arg(s).arg(sectionCount), Plain);
            text(150 * Mm, amountW, 6 * Mm, amountText(sectionSum), Bold, true);
            y += 6 * Mm;
        }
    }
    // The grand total belongs to no section, so a page started for it must not repeat the last
    // section's header.
    section.clear();
    room(8 * Mm, 0, false);
    text(30 * Mm, 100 * Mm, 8 * Mm, QStringLiteral("Grand total (%1)").arg(n), Bold);
    text(150 * Mm, amountW, 8 * Mm, amountText(total), Bold, true);
    // startPage() adds a footer only when it leaves a page, so the last page gets its own here.
    pages.back().lines.push_back({QRectF(margin, footerTop, width, 5 * Mm), QStringLiteral("Page "), Plain, true, false, true});
    return pages;
}

void floorDraw(const std::vector<FloorPage> &pages, const QString &path)
{
    QPdfWriter writer(path);
    // Zero margins put the painter's origin at the paper's corner, which the placed rectangles are
    // measured from.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
    // Qt turns point sizes into device dots, and the painter's scale would then enlarge them
    // again; this factor cancels the first step. At 1200 dpi an 8 point font is set as 0.48, which
    // makes 8 dots, and the scale of 16.67 brings it to 133 dots, or 8 points on paper.
    const qreal points = 72.0 / writer.logicalDpiY();
    QFont fonts[4];
    for (int f = 0; f < 4; ++f) {
        fonts[f] = QFont(QStringLiteral("DejaVu Sans"));
        fonts[f].setPointSizeF((f == Title ? 12 : f == Heading ? 10 : 8) * points);
        fonts[f].setBold(f != Plain);
        fonts[f].setHintingPreference(QFont::PreferNoHinting);
    }
    // The total is known only after all pages are placed, which is why numbered lines get their
    // text here.
    const QString count = QString::number(pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        // No font has this index, so the first line of each page sets its font; after that only a
        // change of font does.
        int current = -1;
        for (const Line &line : pages[p].lines) {
            if (line.font != current)
                painter.setFont(fonts[current = line.font]);
            const int align = line.right ? Qt::AlignRight : line.center ? Qt::AlignHCenter : Qt::AlignLeft;
            painter.drawText(line.rect, align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                             line.numbered ? line.text + QString::number(p + 1) + QStringLiteral(" of ") + count : line.text);
        }
        painter.setPen(QPen(Qt::black, 0.5));
        for (const QLineF &rule : pages[p].rules)
            painter.drawLine(rule);
    }
}

// The report with the rows of [first, last], then its floor, each iteration; the time shown is
// the report's (query, layout and PDF).
void ReportBesideItsFloor(benchmark::State &state, const QDate &first, const QDate &last)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the report benchmark needs a QApplication for its fonts");
        return;
    }
    Fixture &f = fixture();
    // Parsed once, outside the loop, so the template's parsing is in none of the times.
    const auto definition = report::Template::parse(QString::fromUtf8(BenchTemplate), "Bench.rpt");
    std::vector<double> runRatio, pdfRatio, wholeRatio;
    size_t pages = 0, floorPages = 0;
    double runMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        report::Report r(definition);
        r.setParameters({first.toString(QStringLiteral("MM/dd/yyyy")), last.toString(QStringLiteral("MM/dd/yyyy"))});
        const report::Document doc = r.run(*f.db);
        // The clock keeps running from here, so `whole` includes this time and the PDF's share is
        // the difference.
        const qint64 run = clock.nsecsElapsed();
        report::writePdf(doc, f.dir.filePath("bench.pdf"));
        const qint64 whole = clock.nsecsElapsed();
        pages = doc.pages.size();

        clock.restart();
        const std::vector<FloorPage> drawn = floorPlace(*f.db, first, last);
        const qint64 place = clock.nsecsElapsed();
        floorDraw(drawn, f.dir.filePath("floor.pdf"));
        const qint64 floorWhole = clock.nsecsElapsed();
        floorPages = drawn.size();

        // Only the report's time is handed to the benchmark; the floor's work in the same
        // iteration shows in the ratios alone.
        state.SetIterationTime(double(whole) / 1e9);
        runMs += double(run) / 1e6;
        // With a report of 300 ms to run and 500 ms in all, beside a floor of 100 and 150, the
        // three ratios are 3, 4 (200 / 50) and 3.33.
        runRatio.push_back(double(run) / double(place));
        pdfRatio.push_back(double(whole - run) / double(floorWhole - place));
        wholeRatio.push_back(double(whole) / double(floorWhole));
    }
    state.counters["pages"] = double(pages);
    // Shown beside the report's own page count, so that a layout drifting apart from its twin can
    // be seen.
    state.counters["floor_pages"] = double(floorPages);
    state.counters["run_ms"] = runMs / double(state.iterations());
    state.counters["run/floor"] = bench::median(runRatio);
    state.counters["pdf/floor"] = bench::median(pdfRatio);
    state.counters["whole/floor"] = bench::median(wholeRatio);
}

void TenThousandRowsToPdf(benchmark::State &state)
{
    ReportBesideItsFloor(state, QDate(2024, 1, 1), QDate(2024, 1, 31));
}
BENCHMARK(TenThousandRowsToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void HundredThousandRowsToPdf(benchmark::State &state)
{
    ReportBesideItsFloor(state, QDate(2024, 1, 1), QDate(2024, 12, 31));
}
BENCHMARK(HundredThousandRowsToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A report whose one text field holds a text of the given length in KB: one word with no place
// to break (a pasted token, a long number run together), beside the same length in ordinary
// words as its floor. Laid out as plain text and as a result's rich text; each iteration runs
// both, the counters give the floor's mean and the median ratio.
const char *const LongTextTemplate = R"(<report page="A4" margins="12mm" size="9" title="Long text">
  <parameters><parameter name="BODY"/></parameters>
  <summary height="5mm"><text width="120mm" grow="true">{?BODY}</text></summary>
</report>)";

const char *const LongRichTextTemplate = R"(<report page="A4" margins="12mm" size="9" title="Long text">
  <parameters><parameter name="BODY"/></parameters>
  <summary height="5mm"><richtext width="120mm" value="?BODY"/></summary>
</report>)";

void LongTextLayout(benchmark::State &state, const char *templateText)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the report benchmark needs a QApplication for its fonts");
        return;
    }
    const auto definition = report::Template::parse(QString::fromUtf8(templateText), "LongText.rpt");
    // The callback gets each text, returns the seconds it took and passes the page count back
    // through its second argument.
    bench::wordBesideItsFloor(state, [&](const QString &body, size_t &pages) {
        QElapsedTimer clock;
        clock.start();
        report::Report r(definition);
        r.setParameter(QStringLiteral("BODY"), body);
        // Neither template has a data part, so run() takes no connection, and no PDF is written:
        // the time is that of building and laying out the report.
        pages = r.run().pages.size();
        return double(clock.nsecsElapsed()) / 1e9;
    });
}

void OneLongWordLaidOut(benchmark::State &state)
{
    LongTextLayout(state, LongTextTemplate);
}
// Each length doubles the one before, so time growing in step with length doubles from run to run,
// while quadratic growth would quadruple.
BENCHMARK(OneLongWordLaidOut)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void OneLongWordLaidOutAsRichText(benchmark::State &state)
{
    LongTextLayout(state, LongRichTextTemplate);
}
BENCHMARK(OneLongWordLaidOutAsRichText)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
