/*
 * Paints the laid-out pages in order into a PDF and commits the file last, so an error or a cancel
 * on the way leaves by an exception and never reaches the commit. Progress is asked before each
 * page and can stop the run there.
 */
#include "platform/report/PdfOutput.h"
#include "platform/files/PatientFile.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Progress.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

namespace report {

void writePdf(const Document &document, const QString &path, Progress *progress)
{
    // A report shows patients: the file is its owner's alone.
    files::PatientFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(Error::Kind::Output, document.name, Place(),
                    QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    {
        // The inner block ends the writer's life before commit(), since it writes through a
        // pointer to the file.
        QPdfWriter writer(&file);
        writer.setPageLayout(document.pageLayout());
        writer.setTitle(document.title);
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(Error::Kind::Output, document.name, Place(),
                        QStringLiteral("cannot start the PDF file %1").arg(QDir::toNativeSeparators(path)));
        // Pages are measured in points, 72 to the inch: at 1200 dots per inch one point is about
        // 16.67 device pixels.
        const qreal scale = writer.resolution() / 72.0;
        const int total = int(document.pages.size());
        for (int i = 0; i < total; ++i) {
            if (progress && !progress->advance(QStringLiteral("Writing the PDF file..."), i, total)) {
                painter.end();
                file.cancelWriting();
                throw Error(Error::Kind::Cancelled, document.name, Place(),
                            QStringLiteral("The PDF file was cancelled; nothing was saved."));
            }
            // begin() has already opened the first page; a call for page 0 would leave a blank
            // sheet in front.
            if (i > 0)
                writer.newPage();
            paintPage(painter, document.pages[size_t(i)], scale);
        }
        painter.end();
    }
    if (!file.commit())
        throw Error(Error::Kind::Output, document.name, Place(),
                    QStringLiteral("cannot save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace report
