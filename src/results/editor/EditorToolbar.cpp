/*
 * Turns a site code and a revenue code into an ordered list of button changes, empty when neither
 * rule applies.
 */
#include "results/editor/EditorToolbar.h"

namespace editortoolbar {

std::vector<ButtonState> siteStates(const QString &siteCode, const QString &revenueID)
{
    std::vector<ButtonState> states;
    if (siteCode == QLatin1String("QOVA") && revenueID != QLatin1String("P4")) {
        for (const int position : {Font, Image, Color, Bullets})
            states.push_back({position, false});
    }
    // Comes last so that, applied in order, it overrides the disabled "Font" for NU at QOVA.
    if (revenueID == QLatin1String("NU"))
        states.push_back({Font, true});
    return states;
}

} // namespace editortoolbar
