#pragma once
#include "requests/shared/RequestPrinting.h"

#include <QStringList>

// The request windows' documents for tests: installed while it lives, it keeps what the printing
// asked for, one line per call: "open <file> <database> <values>",
// "sub <name> <database> <values>", "show <title> direct|preview", "preview <file> <title> <values>",
// "byName <file> <caption>[ direct]".
class RecordingReportSink final : public printing::ReportSink
{
public:
    RecordingReportSink() : m_previous(printing::setReportSink(this)) {}
    ~RecordingReportSink() override { printing::setReportSink(m_previous); }

    void open(const QString &path, const QString &database, const QVariantList &params) override
    {
        calls << QStringLiteral("open %1 %2 %3").arg(file(path), database, joined(params));
    }
    void openSubreport(const QString &name, const QString &database, const QVariantList &params) override
    {
        calls << QStringLiteral("sub %1 %2 %3").arg(name, database, joined(params));
    }
    void show(const QString &title, bool printDirect) override
    {
        calls << QStringLiteral("show %1 %2").arg(title, printDirect ? "direct" : "preview");
    }
    void showReport(const Showing &showing) override
    {
        show(showing.title, showing.printDirect);
        showings.push_back(showing);
    }
    void preview(const QString &path, const QString &title, const QVariantList &params) override
    {
        calls << QStringLiteral("preview %1 %2 %3").arg(file(path), title, joined(params));
    }
    void showByName(const QString &path, const std::vector<std::pair<QString, QVariant>> &values,
                    const QString &caption, bool printDirect) override
    {
        calls << QStringLiteral("byName %1 %2").arg(file(path), caption) + (printDirect ? " direct" : "");
        named = values;
    }

    QStringList calls;
    std::vector<Showing> showings;   // the full arguments of each showReport
    std::vector<std::pair<QString, QVariant>> named;

private:
    static QString file(const QString &path) { return path.section(QLatin1Char('\\'), -1); }
    static QString joined(const QVariantList &params)
    {
        QStringList texts;
        for (const QVariant &v : params)
            texts << v.toString();
        return QLatin1Char('[') + texts.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    printing::ReportSink *m_previous;
};
