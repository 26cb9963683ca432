#pragma once
#include <QString>

namespace pricing {

// A request grid as the pricing engine sees it: text cells counted as the window's grid counts
// them (row 0 the headers, rows 1 to rows() - 1 the charge lines), the current cell, and the
// appending of an empty line. The windows adapt their FlexGrid; tests and benchmarks use
// MemoryChargeGrid.
class ChargeGrid
{
public:
    virtual ~ChargeGrid() = default;

    virtual int rows() const = 0;
    virtual int cols() const = 0;
    // Out-of-range cells throw std::out_of_range.
    virtual QString text(int row, int col) const = 0;
    virtual void setText(int row, int col, const QString &text) = 0;
    virtual int row() const = 0;
    virtual int col() const = 0;
    virtual void setCurrent(int row, int col) = 0;
    // An empty line after the last one.
    virtual void appendLine() = 0;
    // Off while many cells change, so the window draws them once.
    virtual void setRedraw(bool redraw) = 0;
};

} // namespace pricing
