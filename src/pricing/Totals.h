#pragma once
#include "pricing/ChargeField.h"
#include "pricing/PricingHost.h"

#include <vector>

namespace pricing {

class ChargeGrid;
class ChargeLineLayout;

// One total box of a window and the fields of every line that add into it.
struct TotalSum
{
    TotalBox box;
    std::vector<ChargeField> fields;
    // A reader's or doctor's fee adds only as the save charges it: its column switched on by the
    // department's settings, the line naming the doctor and the fee above 0.
    bool feesAsCharged = false;
};

// The window's totals over every line, empty ones included, written "0.00" into their boxes. A
// cell without a number adds 0.
void computeTotals(const ChargeGrid &grid, const ChargeLineLayout &layout, const std::vector<TotalSum> &sums,
                   PricingHost &host);

} // namespace pricing
