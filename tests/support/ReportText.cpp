/*
 * Turns report pages and PDFs into plain lines of text. Report pages are read from their items in
 * memory, while PDFs go through the external tools pdftotext and pdfinfo, which the test machine
 * must have. Both ways mark cells and pages with the same strings, so their lines look alike.
 */
#include "support/ReportText.h"

#include <QProcess>
#include <QRegularExpression>
#include <map>

namespace reporttext {

QStringList pageLines(const report::Page &page)
{
    // Tops are keyed in rounded tenths, so 12.31 and 12.34 both become 123 and share a line. The
    // maps keep lines and cells sorted, whatever the order of the items; texts with the very same
    // left are run together.
    std::map<int, std::map<qreal, QString>> lines;
    for (const report::Item &item : page.items)
        if (item.type == report::Item::Type::Text)
            lines[qRound(item.rect.top() * 10)][item.rect.left()] += item.text;
    QStringList out;
    for (const auto &[top, cells] : lines) {
        QStringList texts;
        for (const auto &[left, text] : cells)
            texts << text;
        out << texts.join(QStringLiteral(" | "));
    }
    return out;
}

QStringList documentLines(const report::Document &document)
{
    QStringList out;
    for (const report::Page &page : document.pages)
        out << pageLines(page) << QStringLiteral("--- page ---");
    return out;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    QStringList lines;
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const QString &page : text.split(QLatin1Char('\f'))) {
        // pdftotext ends a page with a form feed, so the last part of the split is empty and must
        // not add a mark. A blank page adds none either.
        if (!lines.isEmpty() && !page.trimmed().isEmpty())
            lines << QStringLiteral("--- page ---");
        // Trimming comes before the gaps are replaced, or a line's indentation would show as an
        // empty first cell.
        for (const QString &line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed().replace(gap, QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(10000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    // -1 means that no page count was read, also when the tool did not start.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString oneWord(qsizetype length)
{
    QString word;
    word.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        word += QChar(char16_t(u'a' + i % 26));
    return word;
}

} // namespace reporttext
