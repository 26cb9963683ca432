#pragma once
// Reports printed as the user prints them: the program folder holds the templates the program
// ships, the preview's Print goes to a PDF file through its print dialog, and the file is read
// back as poppler reads it.

#include "reports/frmReport.h"
#include "support/windows/TemplateFolder.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <initializer_list>

namespace printedreports {

// The shipped templates `names`, copied into the program folder.
inline void ship(TemplateFolder &program, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/") + QLatin1String(name));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << name;
        program.write(QLatin1String(name), QString::fromUtf8(shipped.readAll()));
    }
}

// The preview printed to a PDF file through its print dialog, then closed.
inline void printToPdf(frmReport &report, const QString &pdf)
{
    QTimer::singleShot(0, [pdf] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted);
    });
    QTest::mouseClick(report.cmdPrint, Qt::LeftButton);
    QTest::mouseClick(report.cmdClose, Qt::LeftButton);
}

// The file's text laid out as on the paper.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace printedreports
