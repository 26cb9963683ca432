#include "LongText.h"
#include "platform/ui/Windows.h"
#include "results/printing/PageLayout.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultPages.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/frmPreview.h"
#include "results/printing/modPrinting.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

// The result's own page engine on a ten-page result with every block filled: laid out into the
// preview's screen pages, and printed into a PDF file held in memory. Then a result holding one
// word of 100 to 800 KB (a pasted token) the same two ways, beside as many ordinary words. Last,
// the preview window of a result of 1 MB (and 5 MB) of findings: the memory it adds at its peak,
// the time to its first page and what it keeps once closed, beside its floor, the same result
// laid out and its first page drawn on one canvas.

namespace {

void fillTenPages(QTextDocument &body)
{
    QTextCursor cursor(&body);
    QTextCharFormat text;
    text.setFontFamilies({QStringLiteral("Arial")});
    text.setFontPointSize(11);
    for (int paragraph = 0; paragraph < 230; ++paragraph) {
        if (paragraph > 0)
            cursor.insertBlock(QTextBlockFormat(), text);
        cursor.insertText(QStringLiteral("Finding %1: the liver is normal in size and echotexture; no focal lesion "
                                         "is seen and the ducts are not dilated.")
                              .arg(paragraph + 1),
                          text);
    }
}

void fillBoxes(printing::ResultPrintBoxes &boxes)
{
    using B = printing::ResultPrintBoxes;
    boxes.assign(B::RichTextBox2, printing::headerBlock({"SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE",
                                                         "(02) 8123-4567"},
                                                        "XR", false));
    boxes.assign(B::RichTextBox9, printing::patientBlock({"CRUZ, ANA B", "CRUZ", "ANA", "B"}, "40", "03/09/1984",
                                                         "FEMALE", "PEDRO SANTOS, M.D."));
    boxes.assign(B::RichTextBox10, printing::requestBlock({"100101", "XR-240001", "201", "IN-PATIENT", "XR",
                                                           "Jan 14 2024 12:00AM", "Jan 15 2024", "", "", false}));
    boxes.assign(B::RichTextBox3, printing::endOfReportBlock("Jan 16 2024  2:05PM"));
    boxes.assign(B::RichTextBox4, printing::signatureBlock("ANA LIM", "BEN GO", "FPCR", "XR"));
    boxes.assign(B::RichTextBox5, printing::signatureBlock2("ROSA DY", "", "FPCR", "XR"));
    boxes.assign(B::RichTextBox6, printing::disclaimerBlock());
    boxes.assign(B::RichTextBox7, printing::draftNoticeBlock(""));
    boxes.assign(B::RichTextBox8, printing::footerBlock("Feb  3 2024  1:00PM", "DC-RAD-017"));
}

// The demo's layout on A4.
printing::PageLayout demoLayout(bool forPrint)
{
    QVariantMap record;
    for (const QString &name : printing::layoutFieldNames())
        record.insert(name, 0);
    const std::pair<const char *, int> set[] = {
        {"DTopMargin", 2700}, {"DBottomMargin", 3900}, {"HTop", 900},     {"HP1Top", 800},  {"HP1Right", 4600},
        {"HP2Top", 800},      {"HP2Left", 4500},       {"HPL1Top", 900},  {"HPL1Right", 7400}, {"HPL2Top", 900},
        {"HPL2Left", 7400},   {"F1Top", 10200},        {"F2Top", 10650},  {"F2Right", 4600}, {"F3Top", 10650},
        {"F3Left", 4500},     {"F4Top", 11500},        {"F5Top", 12100},  {"F6Top", 12450},
    };
    for (const auto &[name, value] : set)
        record.insert(QLatin1String(name), value);
    return printing::computeLayout({1400, 1400, 1400, 1400, 11906, 16838, 11906, 16838, 0, 0, forPrint, "DEMO"},
                                   record);
}

class ScreenPages final : public printing::PageTarget
{
public:
    ScreenPages()
    {
        m_measure = blank();
    }
    QPaintDevice &measure() override { return m_measure; }
    QPainter &beginPage(int) override
    {
        pages.push_back(blank());
        m_painter = std::make_unique<QPainter>(&pages.back());
        return *m_painter;
    }
    void endPage(int, bool) override { m_painter.reset(); }
    std::vector<QImage> pages;

private:
    static QImage blank()
    {
        QImage page(794, 1123, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(3780);
        page.setDotsPerMeterY(3780);
        return page;
    }
    QImage m_measure;
    std::unique_ptr<QPainter> m_painter;
};

class PdfPages final : public printing::PageTarget
{
public:
    PdfPages(QPdfWriter &writer, QPainter &painter) : m_writer(writer), m_painter(painter) {}
    QPaintDevice &measure() override { return m_writer; }
    QPainter &beginPage(int page) override
    {
        if (page > 1)
            m_writer.newPage();
        return m_painter;
    }
    void endPage(int, bool) override {}

private:
    QPdfWriter &m_writer;
    QPainter &m_painter;
};

// Every page painted on one canvas: the preview's drawing without keeping hundreds of pages.
class OneCanvas final : public printing::PageTarget
{
public:
    OneCanvas() : m_canvas(794, 1123, QImage::Format_RGB32)
    {
        m_canvas.setDotsPerMeterX(3780);
        m_canvas.setDotsPerMeterY(3780);
    }
    QPaintDevice &measure() override { return m_canvas; }
    QPainter &beginPage(int) override
    {
        m_canvas.fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&m_canvas);
        return *m_painter;
    }
    void endPage(int, bool) override { m_painter.reset(); }

private:
    QImage m_canvas;
    std::unique_ptr<QPainter> m_painter;
};

// Pages of the result, through the preview or into a PDF in memory.
std::optional<std::vector<QStringList>> drawResult(const printing::ResultPrintBoxes &boxes, const QTextDocument &body,
                                                   bool pdf)
{
    const printing::PageLayout layout = demoLayout(pdf);
    if (!pdf) {
        OneCanvas target;
        return printing::drawPages(boxes, body, layout, target);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    PdfPages target(writer, painter);
    auto drawn = printing::drawPages(boxes, body, layout, target);
    painter.end();
    return drawn;
}

// The result's body is "IMPRESSION: " and the text.
void LongWordPages(benchmark::State &state, bool pdf)
{
    printing::ResultPrintBoxes boxes;
    fillBoxes(boxes);
    bench::wordBesideItsFloor(state, [&](const QString &text, size_t &pages) {
        QTextDocument body;
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(11);
        QTextCursor(&body).insertText(QStringLiteral("IMPRESSION: ") + text, format);
        QElapsedTimer clock;
        clock.start();
        const auto drawn = drawResult(boxes, body, pdf);
        pages = drawn ? drawn->size() : 0;
        return double(clock.nsecsElapsed()) / 1e9;
    });
}

void BM_ResultPreviewOneLongWord(benchmark::State &state)
{
    LongWordPages(state, false);
}
BENCHMARK(BM_ResultPreviewOneLongWord)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_ResultPdfOneLongWord(benchmark::State &state)
{
    LongWordPages(state, true);
}
BENCHMARK(BM_ResultPdfOneLongWord)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The process's resident memory, now ("VmRSS") or at its peak ("VmHWM"), in MB.
double residentMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The peak starts again from what the process holds now; false where the system cannot.
bool restartPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Findings paragraphs up to the size in KB, as a long dictated result holds them.
void fillFindings(QTextDocument &body, qsizetype kilobytes)
{
    QString text;
    for (int paragraph = 0; text.size() < kilobytes * 1024; ++paragraph)
        text += QStringLiteral("Finding %1: the liver is normal in size and echotexture; no focal lesion "
                               "is seen and the ducts are not dilated.\n")
                    .arg(paragraph + 1);
    QTextCursor cursor(&body);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(11);
    cursor.insertText(text, format);
}

struct Added
{
    double peakMB = 0;
    double seconds = 0;
    double keptMB = 0;
};

// Runs `work` and answers the memory it added at its peak and after it, and its time.
template <typename Work>
Added measured(Work &&work)
{
    Added added;
    restartPeak();
    const double before = residentMB("VmRSS:");
    work(added);
    added.peakMB = residentMB("VmHWM:") - before;
    malloc_trim(0);
    added.keptMB = residentMB("VmRSS:") - before;
    return added;
}

void BM_ResultPreviewMemory(benchmark::State &state)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the preview needs a QApplication");
        return;
    }
    if (!restartPeak()) {
        state.SkipWithError("the peak memory cannot be restarted here (/proc/self/clear_refs)");
        return;
    }
    QTextDocument body;
    fillFindings(body, qsizetype(state.range(0)));
    printing::ResultPrintBoxes boxes;
    fillBoxes(boxes);
    const printing::PageLayout layout = demoLayout(false);
    frmPreview &preview = ui::form<frmPreview>();
    Added floor, window;
    int pages = 0;
    for (auto _ : state) {
        // The floor: the result laid out for its page count and its first page drawn on one
        // screen canvas.
        floor = measured([&](Added &added) {
            QElapsedTimer clock;
            clock.start();
            QImage canvas = preview.blankPage();
            printing::PageRun run(boxes, body, layout, canvas);
            QPainter painter(&canvas);
            run.drawPage(1, painter);
            added.seconds = double(clock.nsecsElapsed()) / 1e9;
            pages = run.pageCount().value_or(0);
        });
        // The preview: from its command to its first page painted, then closed.
        window = measured([&](Added &added) {
            QElapsedTimer clock;
            clock.start();
            if (!modPrinting::ShowResultPages(boxes, body, layout))
                state.SkipWithError("the result could not be laid out");
            preview.picChild->repaint();
            added.seconds = double(clock.nsecsElapsed()) / 1e9;
            if (preview.pageCount() != pages)
                state.SkipWithError("the preview's page count is not the run's");
            preview.close();
            QCoreApplication::processEvents();
        });
        state.SetIterationTime(window.seconds);
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = window.peakMB;
    state.counters["floor_peak_MB"] = floor.peakMB;
    state.counters["x_floor_MB"] = floor.peakMB > 0 ? window.peakMB / floor.peakMB : 0;
    state.counters["first_page_ms"] = window.seconds * 1000;
    state.counters["floor_ms"] = floor.seconds * 1000;
    state.counters["x_floor_ms"] = floor.seconds > 0 ? window.seconds / floor.seconds : 0;
    state.counters["kept_after_close_MB"] = window.keptMB;
}
// A result of 1 MB, and one of 5 MB; each preview measured once, as a site meets it.
BENCHMARK(BM_ResultPreviewMemory)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_ResultPreviewTenPages(benchmark::State &state)
{
    QTextDocument body;
    fillTenPages(body);
    printing::ResultPrintBoxes boxes;
    fillBoxes(boxes);
    const printing::PageLayout layout = demoLayout(false);
    for (auto _ : state) {
        ScreenPages target;
        const auto drawn = printing::drawPages(boxes, body, layout, target);
        if (!drawn || drawn->size() < 10)
            state.SkipWithError("the result did not make ten pages");
        benchmark::DoNotOptimize(target.pages.data());
    }
}
BENCHMARK(BM_ResultPreviewTenPages)->Unit(benchmark::kMillisecond);

void BM_ResultPdfTenPages(benchmark::State &state)
{
    QTextDocument body;
    fillTenPages(body);
    printing::ResultPrintBoxes boxes;
    fillBoxes(boxes);
    for (auto _ : state) {
        const auto drawn = drawResult(boxes, body, true);
        if (!drawn || drawn->size() < 10)
            state.SkipWithError("the result did not make ten pages");
    }
}
BENCHMARK(BM_ResultPdfTenPages)->Unit(benchmark::kMillisecond);

} // namespace
