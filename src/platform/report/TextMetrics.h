#pragma once
#include "platform/report/Template.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>

namespace report {

// Measures text in points, the same on every machine and device: fonts are measured
// unhinted and a hundredfold enlarged, so no screen's pixel grid rounds a width.
class TextMetrics
{
public:
    TextMetrics();

    qreal width(const FontSpec &font, const QString &text);
    qreal lineHeight(const FontSpec &font);
    // The text broken into lines no wider than `width`: at blanks where it can, inside a
    // word that is wider than a line on its own, and at every line break of the text.
    QStringList wrap(const FontSpec &font, const QString &text, qreal width);

    // The font drawn with. `pointSize` is what the device must be given so that the text
    // comes out at the template's size once the painter scales points to device pixels.
    static QFont font(const FontSpec &style, qreal pointSize);

private:
    QFontMetricsF &metrics(const FontSpec &font);

    QImage m_device;
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
};

} // namespace report
