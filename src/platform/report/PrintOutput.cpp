/*
 * Sends a laid-out report to a printer. printDirect() and printWithDialog() each make a
 * high-resolution QPrinter and hand it to print(), which sets it up, picks the pages and paints
 * them one after another through a single QPainter. Cancelling is possible only before the job
 * opens; while the pages go out, the answers of the progress object are ignored. Failures leave as
 * an Error, while a dialog closed by the user is a plain false.
 */
#include "platform/report/PrintOutput.h"
#include "platform/files/PatientFile.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Progress.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

// The pages to print, from the dialog's page range when it has one.
std::pair<int, int> pageRange(const Document &document, const QPrinter &printer)
{
    const int last = int(document.pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // The dialog counts pages from 1 and includes the last one; the result counts from 0 and
        // excludes its end. Of 10 pages, 2 to 4 becomes {1, 4}, and a range up to 50 is cut at 10.
        const int from = std::clamp(printer.fromPage(), 1, last);
        const int to = printer.toPage() > 0 ? std::clamp(printer.toPage(), from, last) : last;
        return {from - 1, to};
    }
    return {0, last};
}

} // namespace

void print(const Document &document, QPrinter &printer, int copies, Progress *progress)
{
    copies = std::max(1, copies);
    if (progress && !progress->advance(QStringLiteral("Sending the report to the printer..."), 0, 1))
        throw Error(Error::Kind::Cancelled, document.name, Place(), QStringLiteral("Printing was cancelled; nothing was printed."));
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(document.title);
    // Where the printer makes the copies itself it is told how many; otherwise the pages go
    // out that many times, each copy whole.
    int rounds = copies;
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        rounds = 1;
    }
    const auto [first, end] = pageRange(document, printer);
    // Printed to a file (the print dialog's PDF): the file shows patients and is its owner's alone.
    if (!printer.outputFileName().isEmpty()) {
        QString why;
        if (!files::claim(printer.outputFileName(), &why))
            throw Error(Error::Kind::Output, document.name, Place(),
                        QStringLiteral("cannot write %1: %2").arg(printer.outputFileName(), why));
    }
    if (progress)
        progress->setCancellable(false);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (progress)
            progress->setCancellable(true);
        throw Error(Error::Kind::Output, document.name, Place(),
                    QStringLiteral("the printer %1 could not be opened; nothing was printed").arg(printer.printerName()));
    }
    // Pages are laid out in points, 72 to the inch, so a 600 dpi printer gets a scale of 8.33.
    const qreal scale = printer.resolution() / 72.0;
    const int total = (end - first) * rounds;
    int done = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = first; i < end; ++i) {
            // The job starts on its first page by itself, so a new one is asked for only between
            // pages: 3 pages in 2 rounds make 6 pages and 5 calls, one of them between the rounds.
            if (done > 0)
                printer.newPage();
            paintPage(painter, document.pages[size_t(i)], scale);
            if (progress)
                progress->advance(QStringLiteral("Sending the report to the printer..."), ++done, total);
            else
                ++done;
        }
    }
    painter.end();
    if (progress)
        progress->setCancellable(true);
    if (printer.printerState() == QPrinter::Error)
        throw Error(Error::Kind::Output, document.name, Place(),
                    QStringLiteral("the printer %1 reported an error; the report may not have printed").arg(printer.printerName()));
}

void printDirect(const Document &document, int copies, Progress *progress)
{
    if (QPrinterInfo::defaultPrinter().isNull())
        throw Error(Error::Kind::Output, document.name, Place(), QStringLiteral("no printer is set up on this workstation"));
    QPrinter printer(QPrinter::HighResolution);
    print(document, printer, copies, progress);
}

bool printWithDialog(const Document &document, QWidget *parent, int copies, Progress *progress)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, copies));
    // Clears the page range, so that pageRange() takes the whole document unless the user picks
    // pages in the dialog.
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(document.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog leaves the count the user chose on the printer.
    const int chosen = printer.copyCount();
    print(document, printer, chosen, progress);
    return true;
}

} // namespace report
