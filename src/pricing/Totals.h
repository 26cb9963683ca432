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
};

// The window's totals over every line, empty ones included, written "0.00" into their boxes. A
// cell without a number adds 0.
void computeTotals(const ChargeGrid &grid, const ChargeLineLayout &layout, const std::vector<TotalSum> &sums,
                   PricingHost &host);

} // namespace pricing
