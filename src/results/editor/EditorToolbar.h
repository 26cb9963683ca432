#pragma once
#include <QString>
#include <vector>

// The editor toolbar's buttons as the result window's site and section variants address them:
// by position on the bar, separators counted.
namespace editortoolbar {

enum Position {
    Font = 1,
    Bold = 3,
    Italic = 4,
    Underline = 5,
    Image = 7,
    Color = 8,
    Lowercase = 9,
    Uppercase = 10,
    AlignLeft = 12,
    AlignCenter = 13,
    AlignRight = 14,
    Bullets = 15,
};

struct ButtonState
{
    int position;
    bool enabled;
    bool operator==(const ButtonState &) const = default;
};

// What the result window's opening does to the toolbar for a site and a revenue code, in the
// order it does it: at site QOVA (not for "P4") "Font", "Image", "Color" and "Bullets" are
// disabled; for "NU" "Font" is enabled again.
std::vector<ButtonState> siteStates(const QString &siteCode, const QString &revenueID);

} // namespace editortoolbar
