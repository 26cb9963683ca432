#include "pricing/Totals.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLineLayout.h"

namespace pricing {

namespace {

// The doctor-code field of a fee field, or the field itself when it is no fee.
ChargeField doctorOfFee(ChargeField field)
{
    switch (field) {
    case ChargeField::ReaderFee: return ChargeField::ReaderCode;
    case ChargeField::PFFee: return ChargeField::PFCode;
    default: return field;
    }
}

// What one field of a line adds into a total.
Money lineTotalPart(const ChargeGrid &grid, const ChargeLineLayout &layout, int row, ChargeField field,
                    bool feesAsCharged)
{
    if (!layout.has(field))
        return Money();
    const Money value = cell::money(grid.text(row, layout.column(field)));
    const ChargeField doctor = doctorOfFee(field);
    if (!feesAsCharged || doctor == field)
        return value;
    const bool charged = layout.switchedOn(field) && layout.has(doctor)
                         && !grid.text(row, layout.column(doctor)).isEmpty() && value > Money();
    return charged ? value : Money();
}

} // namespace

void computeTotals(const ChargeGrid &grid, const ChargeLineLayout &layout, const std::vector<TotalSum> &sums,
                   PricingHost &host)
{
    for (const TotalSum &sum : sums) {
        Money total;
        for (int row = 1; row < grid.rows(); ++row) {
            for (const ChargeField field : sum.fields)
                total += lineTotalPart(grid, layout, row, field, sum.feesAsCharged);
        }
        host.setTotalBox(sum.box, cell::amount(total));
    }
}

} // namespace pricing
