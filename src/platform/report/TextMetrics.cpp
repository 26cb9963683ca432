#include "platform/report/TextMetrics.h"

namespace report {

namespace {
constexpr qreal Enlarge = 100;
constexpr int DotsPerMeterAt72Dpi = 2835;   // 72 dots per inch
}

TextMetrics::TextMetrics()
    : m_device(1, 1, QImage::Format_ARGB32)
{
    m_device.setDotsPerMeterX(DotsPerMeterAt72Dpi);
    m_device.setDotsPerMeterY(DotsPerMeterAt72Dpi);
}

QFont TextMetrics::font(const FontSpec &style, qreal pointSize)
{
    QFont f(style.family);
    f.setPointSizeF(pointSize);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFontMetricsF &TextMetrics::metrics(const FontSpec &style)
{
    const QString key = QStringLiteral("%1|%2|%3%4%5").arg(style.family).arg(style.size).arg(style.bold).arg(style.italic).arg(style.underline);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font(style, style.size * Enlarge), &m_device));
    return **it;
}

qreal TextMetrics::width(const FontSpec &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text) / Enlarge;
}

qreal TextMetrics::lineHeight(const FontSpec &font)
{
    return metrics(font).lineSpacing() / Enlarge;
}

QStringList TextMetrics::wrap(const FontSpec &font, const QString &text, qreal width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (width <= 0 || this->width(font, paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        qsizetype i = 0;
        while (i < paragraph.size()) {
            // The next word with the blanks before it.
            qsizetype j = i;
            while (j < paragraph.size() && paragraph[j] == QLatin1Char(' '))
                ++j;
            while (j < paragraph.size() && paragraph[j] != QLatin1Char(' '))
                ++j;
            const QString word = paragraph.mid(i, j - i);
            if (this->width(font, line + word) <= width) {
                line += word;
                i = j;
                continue;
            }
            if (!line.trimmed().isEmpty()) {
                lines << line;
                line.clear();
                while (i < paragraph.size() && paragraph[i] == QLatin1Char(' '))
                    ++i;
                continue;
            }
            // A word wider than a whole line is cut where the line is full.
            const QString bare = word.trimmed();
            qsizetype n = 1;
            while (n < bare.size() && this->width(font, bare.left(n + 1)) <= width)
                ++n;
            lines << bare.left(n);
            i += word.size() - bare.size() + n;
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace report
