/*
 * Converts whole twips to fractional pixels and back.
 */
#include "platform/rtf/Formats.h"

#include <cmath>

double rtf::twipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}

int rtf::pixelsToTwips(double pixels)
{
    // Halves round away from zero: 0.5 pixels gives 8 twips.
    return int(std::lround(pixels * TwipsPerPixel));
}
