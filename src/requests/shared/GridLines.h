#pragma once
#include "core/Prompter.h"
#include "pricing/ChargeField.h"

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
// The lines a save writes: every amount priced by the window's engine first (never the text a
// cell was left with), then read.
std::vector<GridLine> linesForSave(const FlexGrid &grid, pricing::PricingEngine &engine);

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

// A writer's refusal of a line beyond its bounds as the save tells it (nothing of the save was
// written).
core::Prompt writerRefusal(const QString &text);

// An amount cell as the writers are sent it: "0.00" form when it is an amount, else the text as
// typed (the writer refuses it rather than charging 0).
QString amountSent(const QString &cell);
