#pragma once
#include "reports/ReportLauncher.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <functional>

// For as long as it lives, what the program prints straight to the printer goes to a PDF file in
// a folder of its own, and the check that a printer is there passes.
class PrintsToPdf
{
public:
    PrintsToPdf()
        : previousPrinter(ModFunc::setDirectPrinter(&printer)),
          previousCheck(ModFunc::setPrinterCheck([] { return true; }))
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    }
    ~PrintsToPdf()
    {
        ModFunc::setDirectPrinter(previousPrinter);
        ModFunc::setPrinterCheck(previousCheck);
    }
    PrintsToPdf(const PrintsToPdf &) = delete;
    PrintsToPdf &operator=(const PrintsToPdf &) = delete;

    QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};

private:
    QPrinter *const previousPrinter;
    const std::function<bool()> previousCheck;
};
