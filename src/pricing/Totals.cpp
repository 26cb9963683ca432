#include "pricing/Totals.h"

#include "pricing/CellText.h"
#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLineLayout.h"

namespace pricing {

ChargeField doctorOfFee(ChargeField fee)
{
    switch (fee) {
    case ChargeField::ReaderFee: return ChargeField::ReaderCode;
    case ChargeField::PFFee: return ChargeField::PFCode;
    default: return fee;
    }
}

bool doctorOnFile(const ChargeLineLayout &layout, ChargeField code, const LineText &text)
{
    const ChargeField name = code == ChargeField::ReaderCode ? ChargeField::ReaderName : ChargeField::PFName;
    const QString doctor = layout.has(code) ? text(code).trimmed() : QString();
    return !doctor.isEmpty() && doctor != QLatin1String("0") && (!layout.has(name) || !text(name).trimmed().isEmpty());
}

bool feeCharged(const ChargeLineLayout &layout, ChargeField fee, const LineText &text)
{
    return layout.has(fee) && layout.switchedOn(fee) && doctorOnFile(layout, doctorOfFee(fee), text)
           && cell::money(text(fee)) > Money();
}

namespace {

// What one field of a line adds into a total.
Money lineTotalPart(const ChargeGrid &grid, const ChargeLineLayout &layout, int row, ChargeField field,
                    bool feesAsCharged)
{
    if (!layout.has(field))
        return Money();
    const QString cellText = grid.text(row, layout.column(field));
    // A line that brings no net amount of its own (only a paid line handed over does) nets its
    // amount less its discount, so the net box never reads 0.00 beside what the line charges.
    if (field == ChargeField::NetAmount && cellText.trimmed().isEmpty())
        return lineTotalPart(grid, layout, row, ChargeField::Amount, feesAsCharged)
               - lineTotalPart(grid, layout, row, ChargeField::Discount, feesAsCharged);
    const Money value = cell::money(cellText);
    if (!feesAsCharged || doctorOfFee(field) == field)
        return value;
    const LineText text = [&](ChargeField f) { return grid.text(row, layout.column(f)); };
    return feeCharged(layout, field, text) ? value : Money();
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
