/*
 * Gives the result printing its way to the workstation's printers through a port that can be
 * swapped. Calls reach it through printers(), which answers the installed port or, when none is
 * installed, one built on Qt's printer list. The chosen printer is only a name held in memory
 * here; until one is chosen, the system's default counts as current.
 */
#include "results/printing/ResultPrinters.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

namespace {

class SystemPrinters final : public PrinterPort
{
public:
    QStringList installedPrinters() const override { return QPrinterInfo::availablePrinterNames(); }
    QString currentPrinter() const override
    {
        return m_current.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_current;
    }
    void setCurrentPrinter(const QString &name) override { m_current = name; }
    std::unique_ptr<QPrinter> printer(const QString &name) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

private:
    QString m_current;
};

// Not owned: whoever installs a port keeps it alive until it is replaced.
PrinterPort *installed = nullptr;

} // namespace

PrinterPort &printers()
{
    static SystemPrinters system;
    return installed ? *installed : system;
}

PrinterPort *setPrinters(PrinterPort *port)
{
    return std::exchange(installed, port);
}

} // namespace printing

namespace modPrinting {

void SelectPrinterByName(const QString &name)
{
    printing::PrinterPort &port = printing::printers();
    for (const QString &printer : port.installedPrinters())
        if (printer.toUpper() == name.toUpper()) {
            port.setCurrentPrinter(printer);
            return;
        }
}

} // namespace modPrinting
