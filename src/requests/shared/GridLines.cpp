#include "requests/shared/GridLines.h"

#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "core/ChargeBounds.h"
#include "core/State.h"
#include "platform/errors/ErrorReport.h"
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

std::vector<GridLine> linesForSave(const FlexGrid &grid, pricing::PricingEngine &engine)
{
    engine.priceLinesForSave();
    return readGridLines(grid, engine.layout());
}

std::optional<BoundsRefusal> refuseBeyondBounds(const std::vector<GridLine> &lines)
{
    using F = pricing::ChargeField;
    const int largest = core::largestQuantity(core::db());
    const Money largestPrice = core::largestPrice(core::db());
    const std::pair<F, const char *> typed[] = {{F::Price, "Price"}, {F::ReaderFee, "Reader's fee"}, {F::PFFee, "Doctor's fee"}};
    for (const GridLine &line : lines) {
        if (!line.coded())
            continue;
        if (auto refusal = core::quantityRefusal(line.row, QStringLiteral("Quantity"), line[F::Quantity], largest))
            return BoundsRefusal{*refusal, line.row};
        for (const auto &[field, cell] : typed)
            if (auto refusal = core::priceRefusal(line.row, QLatin1String(cell), line[field], largestPrice))
                return BoundsRefusal{*refusal, 0};
        // An amount typed on a line that lets it be edited is bounded as a typed price is, for
        // each of the line's quantity; a priced one likewise, as the writers bound every line.
        const qint64 quantity = limits::wholeNumber(line[F::Quantity]).value_or(1);
        if (auto refusal = core::lineAmountRefusal(line.row, QStringLiteral("Amount"), line[F::Amount], quantity, largestPrice))
            return BoundsRefusal{*refusal, 0};
    }
    return std::nullopt;
}

core::Prompt writerRefusal(const QString &text)
{
    return {text, core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle)};
}

QString amountSent(const QString &cell)
{
    if (const std::optional<Money> amount = Money::parse(cell))
        return amount->toString();
    return cell.trimmed().isEmpty() ? Money().toString() : cell.trimmed();
}
