#include "requests/shared/GridLines.h"

#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "pricing/Totals.h"
#include "core/ChargeBounds.h"
#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/TypedAmount.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

GridLine readGridLine(const FlexGrid &grid, const pricing::ChargeLineLayout &layout, int row)
{
    GridLine line;
    line.row = row;
    for (std::size_t f = 0; f < pricing::ChargeFieldCount; ++f)
        if (layout.has(pricing::ChargeField(f)))
            line.cells[f] = grid.TextMatrix(row, layout.column(pricing::ChargeField(f)));
    return line;
}

std::vector<GridLine> readGridLines(const FlexGrid &grid, const pricing::ChargeLineLayout &layout)
{
    std::vector<GridLine> lines;
    for (int row = 1; row < grid.Rows(); ++row)
        lines.push_back(readGridLine(grid, layout, row));
    return lines;
}

std::vector<GridLine> linesForSave(const FlexGrid &grid, const pricing::PricingEngine &engine)
{
    // A cell being typed in is taken as leaving it leaves it (priced, or put back), whichever
    // command reads the lines.
    for (FlexGridEditor *editor : grid.findChildren<FlexGridEditor *>())
        if (!editor->isHidden())
            editor->leaveForCommand();
    const pricing::ChargeLineLayout &layout = engine.layout();
    std::vector<GridLine> lines = readGridLines(grid, layout);
    // A reader's or doctor's fee is charged as the total shows it (pricing::feeCharged): not with
    // its columns switched off by the department's settings (a ward request still loads one into
    // them), nor without a doctor on file. A doctor code the look-up refused is no doctor.
    for (GridLine &line : lines) {
        const pricing::LineText text = [&line](pricing::ChargeField f) { return line[f]; };
        for (const pricing::ChargeField fee : {pricing::ChargeField::ReaderFee, pricing::ChargeField::PFFee}) {
            const pricing::ChargeField doctor = pricing::doctorOfFee(fee);
            if (layout.has(doctor) && !line[doctor].trimmed().isEmpty() && !pricing::doctorOnFile(layout, doctor, text))
                line[doctor] = QStringLiteral("0");
            if (!pricing::feeCharged(layout, fee, text))
                line[fee].clear();
        }
    }
    return lines;
}

namespace {

using F = pricing::ChargeField;

// The amount cells of a line and their names in a refusal; Amount last, as it follows from the
// others.
const std::pair<F, const char *> AmountCells[] = {
    {F::Price, "Price"}, {F::ReaderFee, "Reader's fee"}, {F::PFFee, "Doctor's fee"}, {F::Amount, "Amount"}};

} // namespace

std::optional<F> amountCellAt(const pricing::ChargeLineLayout &layout, int col)
{
    for (const auto &[cell, name] : AmountCells)
        if (layout.has(cell) && layout.column(cell) == col)
            return cell;
    return std::nullopt;
}

std::optional<QString> amountCellRefusal(const GridLine &line, F field, Money largestPrice)
{
    for (const auto &[cell, name] : AmountCells) {
        if (cell != field)
            continue;
        if (field != F::Amount)
            return core::priceRefusal(line.row, QLatin1String(name), line[field], largestPrice);
        // An amount typed on a line that lets it be edited is bounded as a typed price is, for
        // each of the line's quantity; a priced one likewise, as the writers bound every line.
        const qint64 quantity = limits::wholeNumber(line[F::Quantity]).value_or(1);
        return core::lineAmountRefusal(line.row, QLatin1String(name), line[field], quantity, largestPrice);
    }
    return std::nullopt;
}

std::optional<BoundsRefusal> refuseAmountCells(const std::vector<GridLine> &lines)
{
    const Money largestPrice = core::largestPrice(core::db());
    for (const GridLine &line : lines) {
        if (!line.coded())
            continue;
        for (const auto &[field, name] : AmountCells)
            if (auto refusal = amountCellRefusal(line, field, largestPrice))
                return BoundsRefusal{*refusal, 0};
    }
    return std::nullopt;
}

std::optional<BoundsRefusal> refuseBeyondBounds(const std::vector<GridLine> &lines)
{
    const int largest = core::largestQuantity(core::db());
    const Money largestPrice = core::largestPrice(core::db());
    for (const GridLine &line : lines) {
        if (!line.coded())
            continue;
        if (auto refusal = core::quantityRefusal(line.row, QStringLiteral("Quantity"), line[F::Quantity], largest))
            return BoundsRefusal{*refusal, line.row};
        for (const auto &[field, name] : AmountCells)
            if (auto refusal = amountCellRefusal(line, field, largestPrice))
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
    if (const rt::TypedAmount amount = rt::ReadTypedAmount(cell, {.sign = true}))
        return amount.value->toString();
    return cell.trimmed().isEmpty() ? Money().toString() : cell.trimmed();
}
