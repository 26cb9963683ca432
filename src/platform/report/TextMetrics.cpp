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

QFont TextMetrics::font(const FontSpec &spec, qreal pointSize)
{
    QFont f(spec.family);
    f.setPointSizeF(pointSize);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFontMetricsF &TextMetrics::metrics(const FontSpec &spec)
{
    const QString key = QStringLiteral("%1|%2|%3%4%5").arg(spec.family).arg(spec.size).arg(spec.bold).arg(spec.italic).arg(spec.underline);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font(spec, spec.size * Enlarge), &m_device));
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
