#pragma once
#include "results/printing/ResultPrinters.h"

#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>

// Installed printers by name for the result printing, each writing a PDF file named after it
// into the test's folder, with the copy count given. Every printer asked for (a print job) is
// recorded. The port it replaced comes back when it goes.
class ScriptedPrinters final : public printing::PrinterPort
{
public:
    ScriptedPrinters(QStringList names, QString folder) : m_names(std::move(names)), m_folder(std::move(folder))
    {
        m_current = m_names.value(0);
        m_previous = printing::setPrinters(this);
    }
    ~ScriptedPrinters() override { printing::setPrinters(m_previous); }

    QStringList installedPrinters() const override { return m_names; }
    QString currentPrinter() const override { return m_current; }
    void setCurrentPrinter(const QString &name) override { m_current = name; }
    std::unique_ptr<QPrinter> printer(const QString &name) override
    {
        opened << name;
        if (onOpen)
            onOpen();
        if (refuse)
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file(name) + (opened.size() > 1 && numbered ? QString::number(opened.size()) : QString()));
        printer->setCopyCount(copies);
        return printer;
    }
    QString file(const QString &name) const { return m_folder + QLatin1Char('/') + name + QStringLiteral(".pdf"); }

    QStringList opened;
    int copies = 1;
    // Every job after the first writes a file of its own, numbered by the job.
    bool numbered = false;
    // No printer can be had (after onOpen ran).
    bool refuse = false;
    std::function<void()> onOpen;

private:
    QStringList m_names;
    QString m_folder;
    QString m_current;
    printing::PrinterPort *m_previous = nullptr;
};
