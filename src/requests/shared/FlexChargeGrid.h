#pragma once
#include "pricing/ChargeGrid.h"

class FlexGrid;
namespace db { class Recordset; }
namespace pricing { class ChargeLineLayout; }

// A request window's FlexGrid as the pricing engine sees it.
class FlexChargeGrid final : public pricing::ChargeGrid
{
public:
    explicit FlexChargeGrid(FlexGrid &grid) : m_grid(grid) {}

    int rows() const override;
    int cols() const override;
    QString text(int row, int col) const override;
    void setText(int row, int col, const QString &text) override;
    int row() const override;
    int col() const override;
    void setCurrent(int row, int col) override;
    void appendLine() override;
    void setRedraw(bool redraw) override;

    // Lays the grid out for a window's charge line: its columns, headers and widths, one fixed
    // column and header row, and one empty line with the cursor on its department.
    static void applyLayout(FlexGrid &grid, const pricing::ChargeLineLayout &layout);
    // Lines read from the database in the charge-line layout, one per row from column 1, by
    // position; the headers stay the layout's.
    static void bindLines(FlexGrid &grid, const pricing::ChargeLineLayout &layout, const db::Recordset &lines);

private:
    FlexGrid &m_grid;
};
