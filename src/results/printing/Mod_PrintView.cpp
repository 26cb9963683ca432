/*
 * Prints a result on a printer or into a PDF file, with a page-number line on each page.
 * PrintResultPages first settles the output device, because paper size, printable area and
 * resolution all come from it. It then reads the layout record, computes the layout in twips and
 * counts the pages, and only after that opens the painter. drawPages calls back into PrinterTarget
 * for each page, which starts the sheet and writes the number line clear of the words already
 * placed. A failure at any step is told to the user and ends the run with false.
 */
#include "results/printing/Mod_PrintView.h"

#include "core/State.h"
#include "platform/files/PatientFile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "results/printing/PageLayout.h"
#include "results/printing/ResultPages.h"
#include "results/printing/ResultPrinters.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <memory>

namespace Mod_PrintView {

namespace {

// The order counts: the first name is tried first and the second only when the first did not
// become current. Names are compared in upper case on both sides, so their case does not matter.
const QString PdfPrinters[] = {QStringLiteral("Microsoft Print to PDF"), QStringLiteral("PDFCreator")};

// The current printer is put back when the run ends, however it ends.
class CurrentPrinterKept
{
public:
    // The name is read at construction, so the object has to exist before any other printer is
    // selected.
    CurrentPrinterKept() : m_name(printing::printers().currentPrinter()) {}
    ~CurrentPrinterKept() { printing::printers().setCurrentPrinter(m_name); }

private:
    QString m_name;
};

// Where the pages go: a printer of the workstation, or the program's own PDF file.
struct Output
{
    // Either printer is set, or file and writer together; device() tells the two cases apart by
    // printer alone. The writer writes into the file, so it is declared after it and destroyed
    // before it.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<files::PatientFile> file;
    std::unique_ptr<QPdfWriter> writer;
    QPagedPaintDevice *device() const
    {
        // The cast gives both branches a common type, as QPrinter and QPdfWriter are related only
        // through their base class.
        return printer ? static_cast<QPagedPaintDevice *>(printer.get()) : writer.get();
    }
    int resolution() const { return printer ? printer->resolution() : writer->resolution(); }
};

// Hands the page engine the device to measure with and the painter to draw on. It keeps references
// to the device, painter and layout, so all three must outlive it.
class PrinterTarget final : public printing::PageTarget
{
public:
    PrinterTarget(QPagedPaintDevice &device, QPainter &painter, const printing::PageLayout &layout, int pages,
                  bool qova)
        : m_device(device), m_painter(painter), m_layout(layout), m_pages(pages), m_qova(qova)
    {
    }

    QPaintDevice &measure() override { return m_device; }
    QPainter &beginPage(int page) override
    {
        // Opening the painter already started the first page. Asking for a new one there too would
        // put a blank sheet in front.
        if (page > 1)
            m_device.newPage();
        return m_painter;
    }
    void endPage(int page, bool last) override
    {
        // Twips are 1440 to the inch, so at 1200 dpi a distance of 2400 twips becomes 2000 device
        // pixels.
        const int dpi = m_device.logicalDpiY();
        const auto px = [dpi](double twips) { return twips * dpi / 1440.0; };
        // The last page's line, and every line at site QOVA, sits 50 twips lower.
        double y = m_layout.FrameBottom + (last || m_qova ? 2500 : 2450);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(9);
        font.setBold(true);
        const QString text = QStringLiteral("Page %1 of %2").arg(page).arg(m_pages);
        // A line that would be printed over a block's text goes below it.
        const QFontMetricsF metrics(font, &m_device);
        // From here to the drawing, left, y, width and height are twips, the unit of the placed
        // words. The font metrics are in device pixels and are converted for that reason.
        const double left = m_layout.FrameRight - 1500;
        const double width = metrics.horizontalAdvance(text) * 1440.0 / m_device.logicalDpiX();
        const double height = metrics.height() * 1440.0 / dpi;
        const std::vector<printing::PlacedWord> words = m_run ? m_run->placedWords(page) : std::vector<printing::PlacedWord>();
        // Moving below one word can bring the line onto another, so all words are tested again
        // after a move. With y at 14000 and a word ending at 14120.4, y becomes 14121. Each move
        // goes strictly downwards past the word it hit, so no word is hit twice and the loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const printing::PlacedWord &w : words)
                if (w.box.intersects(QRectF(left, y, width, height)) && w.box.bottom() > y) {
                    y = std::ceil(w.box.bottom());
                    moved = true;
                }
        }
        // Font and pen are put back, since the same painter goes on to draw the next page.
        m_painter.save();
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(px(left), px(y), px(4000), px(600)), Qt::AlignLeft | Qt::AlignTop, text);
        m_painter.restore();
    }
    // The run whose pages are printed: the page-number line keeps clear of their words.
    void setRun(printing::PageRun &run) { m_run = &run; }

private:
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    const printing::PageLayout &m_layout;
    int m_pages;
    bool m_qova;
    printing::PageRun *m_run = nullptr;
};

// Only the hospital number is trimmed: " 1234 " with revenue code "CT" and request "567" gives
// "1234_CT567.pdf".
QString pdfFileName(const QString &hospNum, const QString &revenueId, const QString &requestNum)
{
    return hospNum.trimmed() + QLatin1Char('_') + revenueId + requestNum + QStringLiteral(".pdf");
}

} // namespace

QString printerErrorText()
{
    return QStringLiteral("Make sure that you have a printer installed.  If a printer is installed, go into your printer "
                          "properties look under the Setup tab, and make sure the ICM checkbox is checked and try "
                          "printing again.");
}

bool PrintResultPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body, double leftMargin,
                      double topMargin, double rightMargin, double bottomMargin, const QString &revenueId,
                      const QString &requestNum, const QString &hospNum)
{
    // Declared before the output, so the printer or file is released first and the former printer
    // is selected after that, on every return.
    const CurrentPrinterKept kept;
    const core::Hospital &hospital = core::state().hospital;
    const bool qova = hospital.SiteCode == QLatin1String("QOVA");
    const QPageSize paper(qova ? QPageSize::A4 : QPageSize::Letter);
    printing::PrinterPort &port = printing::printers();

    Output out;
    const bool toPdf = ui::msgBox(QStringLiteral("Do you want to Print this to PDF?"), ui::YesNo | ui::Exclamation,
                                  QStringLiteral("Print to PDF"))
                       == ui::Answer::Yes;
    if (toPdf) {
        modPrinting::SelectPrinterByName(PdfPrinters[0]);
        // Whether a selection worked is judged by the printer that is current afterwards; the call
        // itself reports nothing that is used here.
        if (port.currentPrinter().toUpper() != PdfPrinters[0].toUpper())
            modPrinting::SelectPrinterByName(PdfPrinters[1].toUpper());
    }
    // When the user answers No this stays false and nothing is selected, so the pages go to the
    // printer that was current.
    const bool pdfPrinter = toPdf
                            && (port.currentPrinter().toUpper() == PdfPrinters[0].toUpper()
                                || port.currentPrinter().toUpper() == PdfPrinters[1].toUpper());
    if (toPdf && !pdfPrinter) {
        // Neither PDF printer is installed: the program writes the file itself.
        QString folder;
        files::makeOwnerFolder(ModFunc::AppPath(), QStringLiteral("Results_PDF"), &folder);
        const auto path = ui::saveFileDialog({QStringLiteral("PDF (*.pdf)|*.pdf"), QStringLiteral("Save the result as PDF"),
                                              folder, 0, QStringLiteral("pdf"),
                                              pdfFileName(hospNum, revenueId, requestNum)});
        // A cancelled dialog ends the run without a message, as the user chose it.
        if (!path)
            return false;
        out.file = std::make_unique<files::PatientFile>(*path);
        if (!out.file->open(QIODevice::WriteOnly)) {
            ui::msgBox(printerErrorText(), ui::Ok, QStringLiteral("Printer Error"));
            return false;
        }
        out.writer = std::make_unique<QPdfWriter>(out.file.get());
        out.writer->setResolution(1200);
        // No margins are set, so the printable area is the whole sheet and both offsets below come
        // out as 0.
        out.writer->setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
    } else {
        out.printer = port.printer(port.currentPrinter());
        if (!out.printer) {
            ui::msgBox(printerErrorText(), ui::Ok, QStringLiteral("Printer Error"));
            return false;
        }
        out.printer->setPageSize(paper);
        out.printer->setPageOrientation(QPageLayout::Portrait);
    }
    QPagedPaintDevice &device = *out.device();

    // The printer's physical offsets, in twips: where its printable area starts on the paper.
    const QPageLayout page = device.pageLayout();
    // Points times 20 are twips: Letter, 612 by 792 points, is 12240 by 15840. A printer that
    // cannot print the first 18 points has an offset of 360.
    const QRectF full = page.fullRectPoints();
    const QRectF printable = page.paintRectPoints();
    const int offsetX = qRound(printable.left() * 20);
    const int offsetY = qRound(printable.top() * 20);

    const auto record = printing::readLayoutRecord(core::db(), true, revenueId, requestNum);
    if (!record) {
        ui::msgBox(printing::unusableLayoutText(), ui::Ok | ui::Critical, printing::errorTitle());
        return false;
    }
    const printing::PageLayout layout = printing::computeLayout(
        {leftMargin, topMargin, rightMargin, bottomMargin, qRound(full.width() * 20), qRound(full.height() * 20),
         printable.width() * 20, printable.height() * 20, offsetX, offsetY, true, hospital.SiteCode},
        *record);
    printing::PageRun run(boxes, body, layout, device);
    // The total is needed before the first page is drawn, for "Page n of m". An uncountable layout
    // also ends here, before the painter has opened the device.
    const auto pages = run.pageCount();
    if (!pages) {
        ui::msgBox(printing::unusableLayoutText(), ui::Ok | ui::Critical, printing::errorTitle());
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        ui::msgBox(printerErrorText(), ui::Ok, QStringLiteral("Printer Error"));
        return false;
    }
    PrinterTarget target(device, painter, layout, *pages, qova);
    // Has to come before drawPages: without a run, endPage gets no words and would leave the
    // number line at its default height.
    target.setRun(run);
    const bool drawn = printing::drawPages(run, target).has_value();
    // Ending the painter completes the PDF, so it has to happen before the file is committed, and
    // it happens even when drawing failed.
    const bool ended = painter.end();
    // The tests stop at the first failure, so the file is committed only after drawing and ending
    // both succeeded.
    if (!drawn || !ended || (out.file && !out.file->commit())) {
        ui::msgBox(printerErrorText(), ui::Ok, QStringLiteral("Printer Error"));
        return false;
    }
    return true;
}

} // namespace Mod_PrintView
