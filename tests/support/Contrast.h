#pragma once
#include <QColor>

#include <algorithm>
#include <cmath>

// How well a text's colour stands out on its background: the ratio of their relative luminances
// (1 for the same colour, 21 for black on white); 3 is the least a text needs to be read.
namespace contrast {

inline constexpr double Readable = 3.0;

inline double luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

inline double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace contrast
