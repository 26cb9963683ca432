#include "platform/report/TextMetrics.h"

#include <QHash>

#include <algorithm>

#include <cmath>

namespace report {

namespace {
constexpr qreal MeasuredSize = 128;         // pixels, on a device of 72 dots per inch
// Below this share of the line a text of plain letters fits whatever its kerning does.
constexpr qreal SureShare = 0.95;
constexpr char16_t FirstCombining = 0x300;  // marks and complex scripts begin here
// Shaped widths kept a font; past this many the store starts again, so a report of a million
// different texts does not keep them all.
constexpr qsizetype MostKeptWidths = 1 << 16;

// A letter whose width simply adds to its neighbours'.
bool isPlain(QChar c)
{
    return c.unicode() < FirstCombining && c != QLatin1Char('\t');
}

// Letters whose widths simply add up.
bool isPlain(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isPlain(c); });
}
}

struct TextMetrics::Measure
{
    Measure(const FontSpec &style, QPaintDevice *device)
        : key(style), metrics(TextMetrics::font(style, MeasuredSize), device), scale(style.size / MeasuredSize)
    {
        advances.fill(-1);
    }

    FontSpec key;
    QFontMetricsF metrics;
    qreal scale;
    // The width of each letter alone, in points, filled as letters are met.
    std::array<qreal, FirstCombining> advances;
    // The width of each text shaped so far, in points: a report's columns repeat the same
    // exams, doctors and accounts row after row, and shaping costs far more than a look-up.
    QHash<QString, qreal> widths;
};

TextMetrics::TextMetrics()
    : m_device(1, 1, QImage::Format_ARGB32)
{
    m_device.setDotsPerMeterX(DotsPerMeterAt72Dpi);
    m_device.setDotsPerMeterY(DotsPerMeterAt72Dpi);
}

TextMetrics::~TextMetrics() = default;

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

TextMetrics::Measure &TextMetrics::measure(const FontSpec &style)
{
    // A report uses a handful of fonts, mostly the same one many times over.
    if (m_last && m_last->key == style)
        return *m_last;
    for (const auto &m : m_measures)
        if (m->key == style)
            return *(m_last = m.get());
    m_measures.push_back(std::make_unique<Measure>(style, &m_device));
    return *(m_last = m_measures.back().get());
}

qreal TextMetrics::width(Measure &m, const QString &text)
{
    const auto kept = m.widths.constFind(text);
    if (kept != m.widths.constEnd())
        return *kept;
    if (m.widths.size() >= MostKeptWidths)
        m.widths.clear();
    const qreal w = m.metrics.horizontalAdvance(text) * m.scale;
    m.widths.insert(text, w);
    return w;
}

// Shaping a text costs far more than adding up its letters; most texts of a report are short
// enough that the sum of their letters shows they fit, and need no shaping. The sum stops once
// it passes `limit`; a text of marks or complex scripts is shaped instead.
// Only the letters up to the limit are looked at, so a word far longer than a line costs a line,
// however long the rest of it is.
qreal TextMetrics::letters(Measure &m, QStringView text, qreal limit)
{
    qreal sum = 0;
    for (const QChar c : text) {
        if (!isPlain(c)) {
            // Shaped a growing beginning at a time: once that passes the limit, so does the whole.
            for (qsizetype n = 64;; n *= 4) {
                const qreal w = width(m, text.left(n).toString());
                if (w > limit || n >= text.size())
                    return w;
            }
        }
        const char16_t u = c.unicode();
        qreal &advance = m.advances[u];
        if (advance < 0)
            advance = m.metrics.horizontalAdvance(c) * m.scale;
        sum += advance;
        if (sum > limit)
            return sum;
    }
    return sum;
}

bool TextMetrics::obviouslyFits(Measure &m, const QString &text, qreal width)
{
    const qreal sure = width * SureShare;
    return isPlain(text) && letters(m, text, sure) <= sure;
}

qreal TextMetrics::width(const FontSpec &font, const QString &text)
{
    return width(measure(font), text);
}

qreal TextMetrics::lineHeight(const FontSpec &font)
{
    Measure &m = measure(font);
    return m.metrics.lineSpacing() * m.scale;
}

qreal TextMetrics::gutter(const FontSpec &font)
{
    return 1.5 * width(font, QStringLiteral(" "));
}

QStringList TextMetrics::wrap(const FontSpec &font, const QString &text, qreal width, qsizetype maxLines)
{
    Measure &m = measure(font);
    if (!text.contains(QLatin1Char('\n')) && (width <= 0 || obviouslyFits(m, text, width)))
        return {text};
    QStringList lines;
    const auto full = [&] { return maxLines >= 0 && lines.size() >= maxLines; };
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (full())
            break;
        // Far past the width a text surely does not fit, and is not shaped whole to know it: a
        // long name cut to one line is shaped only near where it is cut.
        const bool surelyWider = width > 0 && isPlain(paragraph) && letters(m, paragraph, width / SureShare) > width / SureShare;
        if (width <= 0 || obviouslyFits(m, paragraph, width) || (!surelyWider && this->width(m, paragraph) <= width)) {
            lines << paragraph;
            continue;
        }
        // Each word is measured alone; the line with it only where the sum comes near the
        // width, so a long text costs its length and not its length squared.
        const qreal sure = width * SureShare;
        QString line;
        qreal lineWidth = 0;
        qsizetype i = 0;
        // The last word found: a word cut over many lines is looked for once, not once a line.
        qsizetype wordStart = 0, wordEnd = 0;
        while (i < paragraph.size() && !full()) {
            // The next word with the blanks before it.
            qsizetype j = i;
            if (i >= wordStart && i < wordEnd) {
                j = wordEnd;
            } else {
                while (j < paragraph.size() && paragraph[j] == QLatin1Char(' '))
                    ++j;
                while (j < paragraph.size() && paragraph[j] != QLatin1Char(' '))
                    ++j;
                wordStart = i;
                wordEnd = j;
            }
            const QStringView word = QStringView(paragraph).mid(i, j - i);
            const qreal wordWidth = letters(m, word, width / SureShare);
            if (lineWidth + wordWidth <= sure) {
                line += word;
                lineWidth += wordWidth;
                i = j;
                continue;
            }
            // Far past the width it surely does not fit, and is not shaped to know it.
            if (lineWidth + wordWidth <= width / SureShare) {
                const QString longer = QString(line).append(word);
                const qreal longerWidth = this->width(m, longer);
                if (longerWidth <= width) {
                    line = longer;
                    lineWidth = longerWidth;
                    i = j;
                    continue;
                }
            }
            if (!line.trimmed().isEmpty()) {
                lines << line;
                line.clear();
                lineWidth = 0;
                while (i < paragraph.size() && paragraph[i] == QLatin1Char(' '))
                    ++i;
                continue;
            }
            // A word wider than a whole line is cut where the line is full: past what its
            // letters show, found by doubling and halving, then letter by letter.
            const QStringView bare = word.trimmed();
            qsizetype low = 1;
            if (isPlain(bare.left(1))) {
                for (qreal sum = letters(m, bare.left(1), sure); low < bare.size(); ++low) {
                    if (!isPlain(bare[low])) {
                        // Marks or a complex script within the line: its width is shaped.
                        low = 1;
                        break;
                    }
                    sum += letters(m, bare.mid(low, 1), sure);
                    if (sum > sure)
                        break;
                }
            }
            // Steps that double from there find where it stops fitting, measuring no more
            // than twice a line at a time.
            qsizetype high = low;
            for (qsizetype step = 16; high < bare.size(); step *= 2) {
                high = std::min(high + step, bare.size());
                if (this->width(m, bare.left(high).toString()) > width)
                    break;
                low = high;
            }
            while (high - low > 16) {
                const qsizetype middle = (low + high) / 2;
                if (this->width(m, bare.left(middle).toString()) <= width)
                    low = middle;
                else
                    high = middle;
            }
            qsizetype n = low;
            while (n < bare.size() && this->width(m, bare.left(n + 1).toString()) <= width)
                ++n;
            // A joined word (a double surname, a path) breaks after its last hyphen or slash on
            // the line rather than between two letters.
            if (n < bare.size())
                for (qsizetype k = n; k > 1; --k)
                    if (bare[k - 1] == QLatin1Char('-') || bare[k - 1] == QLatin1Char('/')) {
                        n = k;
                        break;
                    }
            lines << bare.left(n).toString();
            i += word.size() - bare.size() + n;
        }
        if (!line.isEmpty() && !full())
            lines << line;
    }
    return lines;
}

} // namespace report
