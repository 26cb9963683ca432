#include "requests/shared/GridLines.h"

#include "pricing/ChargeLineLayout.h"
#include "core/ChargeBounds.h"
#include "core/State.h"
#include "platform/ui/FlexGrid.h"

std::vector<GridLine> readGridLines(const FlexGrid &grid, const pricing::ChargeLineLayout &layout)
{
    std::vector<GridLine> lines;
    for (int row = 1; row < grid.Rows(); ++row) {
        GridLine line;
        line.row = row;
        for (std::size_t f = 0; f < pricing::ChargeFieldCount; ++f)
            if (layout.has(pricing::ChargeField(f)))
                line.cells[f] = grid.TextMatrix(row, layout.column(pricing::ChargeField(f)));
        lines.push_back(line);
    }
    return lines;
}

std::optional<BoundsRefusal> refuseBeyondBounds(const std::vector<GridLine> &lines)
{
    using F = pricing::ChargeField;
    const int largest = core::largestQuantity(core::db());
    const std::pair<F, const char *> amounts[] = {
        {F::Price, "Price"}, {F::Amount, "Amount"}, {F::ReaderFee, "Reader's fee"}, {F::PFFee, "Doctor's fee"}};
    for (const GridLine &line : lines) {
        if (!line.coded())
            continue;
        if (auto refusal = core::quantityRefusal(line.row, QStringLiteral("Quantity"), line[F::Quantity], largest))
            return BoundsRefusal{*refusal, line.row};
        for (const auto &[field, cell] : amounts)
            if (auto refusal = core::amountRefusal(line.row, QLatin1String(cell), line[field]))
                return BoundsRefusal{*refusal, 0};
    }
    return std::nullopt;
}
