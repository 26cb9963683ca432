#pragma once
#include "pricing/ChargeGrid.h"

#include <vector>

namespace pricing {

// A charge grid held in memory, for computations run without a window.
class MemoryChargeGrid final : public ChargeGrid
{
public:
    // `rows` counts the header row, as a window's grid does.
    MemoryChargeGrid(int rows, int cols);

    int rows() const override { return int(m_cells.size()); }
    int cols() const override { return m_cols; }
    QString text(int row, int col) const override;
    void setText(int row, int col, const QString &text) override;
    int row() const override { return m_row; }
    int col() const override { return m_col; }
    void setCurrent(int row, int col) override;
    void appendLine() override;
    void setRedraw(bool) override {}

private:
    void check(int row, int col) const;

    int m_cols;
    std::vector<std::vector<QString>> m_cells;
    int m_row = 1;
    int m_col = 1;
};

} // namespace pricing
