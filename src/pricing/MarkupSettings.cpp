/*
 * Maps a condition to its exemption flag and to its surcharge, so that callers can loop over
 * conditions without naming fields.
 */
#include "pricing/MarkupSettings.h"

namespace pricing {

bool Exemptions::of(Condition condition) const
{
    switch (condition) {
    case Condition::Stat: return stat;
    case Condition::ER: return er;
    case Condition::Holiday: return holiday;
    case Condition::Portable: return portable;
    case Condition::Beyond: return beyond;
    }
    // Reached only by a value outside the enum; a new condition needs its own case in both
    // switches.
    return false;
}

const Markup &MarkupSettings::of(Condition condition) const
{
    switch (condition) {
    case Condition::Stat: return Stat;
    case Condition::ER: return ERPatient;
    case Condition::Holiday: return Holiday;
    case Condition::Portable: return Portable;
    case Condition::Beyond: return BeyondRegHrsMarkUp;
    }
    return Stat;
}

} // namespace pricing
