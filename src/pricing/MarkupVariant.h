#pragma once
#include "pricing/MarkupSettings.h"
#include "platform/types/Money.h"

#include <vector>

namespace pricing {

// How one window's copy of the surcharge computation differs from the in-patient reference.
struct MarkupVariant
{
    // The lines a recomputation covers.
    enum class Scope { GivenLine, EveryLine };
    // How the surcharges reach the Amount when no limit applies.
    enum class Fold {
        PortableOrStat,   // Portable: the portable column stands for the price; else STAT adds
        Assessment,       // Portable as above; else every mark-up column adds, STAT or not
        EveryColumn,      // every mark-up column adds
    };

    Scope scope = Scope::GivenLine;
    // Empty: the limit when two conditions hold, then each holding condition once. Otherwise the
    // combination blocks in this order, then the single limited surcharges.
    std::vector<Condition> blocks;
    bool statFromLineFlag = true;            // a line marked STAT counts as STAT
    bool singlesTimesQuantity = false;       // the single surcharges (the limit too) x quantity
    bool starPricesWithPortable = false;     // "*" while Portable is ticked prices at p + PMarkUp
    bool portableTimesQuantity = false;      // the portable column holds a surcharge x quantity
    bool doctorLinesTakePortable = false;
    bool foldEveryLine = false;              // supply lines too
    Fold fold = Fold::PortableOrStat;
    bool writesRequestType = false;          // the STAT computation shows itself as the line's type
    // A priced line's Price follows the Portable box: the regular price, or one and a half times
    // it while Portable is ticked. A price the user typed is left alone.
    bool priceFollowsPortable = false;
};

// The cash assessment's portable price of an exam: one and a half times its regular price, to
// the cent as its cells show it.
inline Money portableUnitPrice(const Money &regular)
{
    return (regular + regular / 2).roundedToCents();
}

} // namespace pricing
