#pragma once
#include "platform/report/Template.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace report {

// Report devices have 72 dots per inch: one device pixel is one point.
constexpr int DotsPerMeterAt72Dpi = 2835;

// Measures text in points, the same on every machine and device: fonts are measured unhinted
// at one pixel size whatever the template's size, and scaled. That size is a power of two,
// so a font of 2048 units to the em (most TrueType fonts) gives its design widths exactly,
// and small enough for Qt to keep the glyphs it has measured.
class TextMetrics
{
public:
    TextMetrics();
    ~TextMetrics();

    qreal width(const FontSpec &font, const QString &text);
    qreal lineHeight(const FontSpec &font);
    // The room a text keeps free inside its box, half of it at each side: one and a half word
    // spaces of its font, so the words of two boxes side by side (two columns of a line) stand
    // clearly further apart than two words of one column, whatever the boxes' alignment and
    // however the template butts them together. A text wraps, is cut and is aligned within
    // what is left.
    qreal gutter(const FontSpec &font);
    // The text broken into lines no wider than `width`: at blanks where it can, inside a
    // word that is wider than a line on its own (after its last hyphen or slash on the line
    // when it has one, else between letters), and at every line break of the text. Only
    // the first `maxLines` lines when the rest would be cut anyway.
    QStringList wrap(const FontSpec &font, const QString &text, qreal width, qsizetype maxLines = -1);

    // The font drawn with. `pointSize` is what the device must be given so that the text
    // comes out at the template's size once the painter scales points to device pixels.
    static QFont font(const FontSpec &style, qreal pointSize);

private:
    struct Measure;
    Measure &measure(const FontSpec &font);
    qreal width(Measure &measure, const QString &text);
    qreal letters(Measure &measure, QStringView text, qreal limit);
    bool obviouslyFits(Measure &measure, const QString &text, qreal width);

    QImage m_device;
    std::vector<std::unique_ptr<Measure>> m_measures;
    Measure *m_last = nullptr;
};

} // namespace report
