/*
 * Draws a ridge pattern from a seed by summing an angle at each pixel and taking its cosine as the
 * grey level. All random draws come from one generator in a fixed order, so reordering them
 * changes the picture of every seed.
 */
#include "platform/fingerprint/GeneratedFinger.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace fingerprint {

QImage generatedFinger(quint32 seed)
{
    constexpr int Width = 256;
    constexpr int Height = 360;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Point
    {
        double x, y, sign;
    };
    std::vector<Point> points(40);
    for (Point &p : points)
        p = {unit(random) * Width, unit(random) * Height, unit(random) < 0.5 ? -1.0 : 1.0};
    const double phase1 = unit(random) * 2 * std::numbers::pi;
    const double phase2 = unit(random) * 2 * std::numbers::pi;
    const double cx = Width / 2.0 + (unit(random) - 0.5) * 40;
    const double cy = Height / 2.0 + (unit(random) - 0.5) * 60;

    QImage image(Width, Height, QImage::Format_Grayscale8);
    for (int y = 0; y < Height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            // The first term makes a full turn every 9 pixels of radius, hence one ridge per 9
            // pixels.
            double angle = 2 * std::numbers::pi * r / 9 + 1.5 * std::sin(x / 37.0 + phase1) + 1.5 * std::cos(y / 53.0 + phase2);
            // The jump of atan2 is a whole turn, so the cosine shows no seam there.
            for (const Point &p : points)
                angle += p.sign * std::atan2(y - p.y, x - p.x);
            // Stays within 18 to 238, so the cast cannot wrap.
            line[x] = uchar(std::lround(128 + 110 * std::cos(angle)));
        }
    }
    return image;
}

} // namespace fingerprint
