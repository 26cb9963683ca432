#include "pricing/Totals.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLineLayout.h"

namespace pricing {

void computeTotals(const ChargeGrid &grid, const ChargeLineLayout &layout, const std::vector<TotalSum> &sums,
                   PricingHost &host)
{
    for (const TotalSum &sum : sums) {
        Money total;
        for (int row = 1; row < grid.rows(); ++row) {
            for (const ChargeField field : sum.fields) {
                if (layout.has(field))
                    total += cell::money(grid.text(row, layout.column(field)));
            }
        }
        host.setTotalBox(sum.box, cell::amount(total));
    }
}

} // namespace pricing
