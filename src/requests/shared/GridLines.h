#pragma once
#include "core/Prompter.h"
#include "pricing/ChargeField.h"
#include "platform/types/Money.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class FlexGrid;
namespace pricing { class ChargeLineLayout; class PricingEngine; }

// One line of a request window's charge grid as a save reads it: its row and its cells by field.
struct GridLine
{
    int row = 0;
    std::array<QString, pricing::ChargeFieldCount> cells;

    const QString &operator[](pricing::ChargeField field) const { return cells[std::size_t(field)]; }
    QString &operator[](pricing::ChargeField field) { return cells[std::size_t(field)]; }
    bool coded() const { return !(*this)[pricing::ChargeField::Code].isEmpty(); }
    // A line bound from a ward request carries the request's number; a typed one none.
    bool fromWard() const { return !(*this)[pricing::ChargeField::RequestNum].trimmed().isEmpty(); }
};

// Rows 1 to the last of the grid; a field the layout has no column for is empty.
std::vector<GridLine> readGridLines(const FlexGrid &grid, const pricing::ChargeLineLayout &layout);
GridLine readGridLine(const FlexGrid &grid, const pricing::ChargeLineLayout &layout, int row);
// The lines a save writes, as the grid shows them once the cell being typed in is left: every
// amount in them is the one the window's engine computed as the line changed
// (PricingEngine::priceLine), so the save prices nothing again and charges what the cells and the
// total show. A fee whose columns the department's settings switch off reads empty.
std::vector<GridLine> linesForSave(const FlexGrid &grid, const pricing::PricingEngine &engine);

// The first cell of a coded line beyond what a charge may carry (a quantity that is no whole
// number from 1 to the largest the settings allow, a price or fee beyond the largest the settings
// allow, an amount below 0 or beyond the largest price or fee for each of its quantity): the refusal
// naming the line and the cell, and the line's row when the cell is its Quantity (0 else).
struct BoundsRefusal
{
    QString text;
    int quantityRow = 0;
};
std::optional<BoundsRefusal> refuseBeyondBounds(const std::vector<GridLine> &lines);
// The first amount cell of a coded line that is no amount or beyond its bound, as refuseBeyondBounds
// finds it: a save says it before any check that reads the line's amount (a missing quantity), so
// that a price typed as "$1500" is named as the price, not as a quantity.
std::optional<BoundsRefusal> refuseAmountCells(const std::vector<GridLine> &lines);
// The amount field (a price, a fee, an amount) a column of the layout holds; none for another.
std::optional<pricing::ChargeField> amountCellAt(const pricing::ChargeLineLayout &layout, int col);
// The refusal of one amount cell of a line, read as a typed amount and bounded as the save bounds
// it (a price or fee by the largest price or fee, an amount by that for each of the line's
// quantity): what Enter in the cell and the save's check both ask. None for another field.
std::optional<QString> amountCellRefusal(const GridLine &line, pricing::ChargeField field, Money largestPrice);

// A writer's refusal of a line beyond its bounds as the save tells it (nothing of the save was
// written).
core::Prompt writerRefusal(const QString &text);

// An amount cell as the writers are sent it: "0.00" form when it is an amount, else the text as
// typed (the writer refuses it rather than charging 0).
QString amountSent(const QString &cell);
