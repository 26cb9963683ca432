#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace printing {

// The workstation's printers as the result printing reaches them: the installed names, the
// current one, and a printer for a name. The program uses the system's printer list; tests a
// scripted list whose printers write PDF files.
class PrinterPort
{
public:
    virtual ~PrinterPort() = default;
    virtual QStringList installedPrinters() const = 0;
    virtual QString currentPrinter() const = 0;
    virtual void setCurrentPrinter(const QString &name) = 0;
    // A printer for the installed name; nullptr when it cannot be had.
    virtual std::unique_ptr<QPrinter> printer(const QString &name) = 0;
};

PrinterPort &printers();
// Installs the port; nullptr goes back to the system's. Returns the one it replaces.
PrinterPort *setPrinters(PrinterPort *port);

} // namespace printing

namespace modPrinting {

// Makes the first installed printer whose name equals `name`, both upper-cased, the current
// one; without a match nothing changes.
void SelectPrinterByName(const QString &name);

} // namespace modPrinting
