#pragma once

namespace pricing {

// How one window's copy of the surcharge settings and conditions differs from the in-patient
// reference.
struct ConditionVariant
{
    enum class StatRule {
        Site,              // at site ZUB the ward's own stations are no STAT, and an ER request a holiday
        SiteWithoutER,     // the same, without the ER holiday
        Always,            // a STAT request ticks STAT, at every site
        None,
    };
    enum class ERRule { Always, NotAtSiteZUB, None };

    bool wholeNumberLimits = false;       // the limit and beyond-hours values, halves to even
    bool readsCompanyMode = false;
    bool closesWithoutSetupRow = false;   // at its opening
    bool hidesZeroBoxes = false;          // instead of disabling them
    bool holidayMarkUpActiveOnSunday = false;   // the start-up's holiday ticks the box in IsSunday
    bool holidaysInForceOnly = true;
    bool timeFailureStopsEntry = false;
    StatRule stat = StatRule::Site;
    ERRule er = ERRule::Always;
    bool evaluateChecksStat = true;
    bool holidayClickTotalsAgain = false;
    bool portableClickEntersCell = false;
};

} // namespace pricing
