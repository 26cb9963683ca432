/*
 * Keeps a charge grid's cells as text in memory, with a current cell, and checks the bounds of a
 * cell before it is read, written or made current.
 */
#include "pricing/MemoryChargeGrid.h"

#include <stdexcept>

namespace pricing {

// There is at least one row, even when 0 or fewer are asked for.
MemoryChargeGrid::MemoryChargeGrid(int rows, int cols)
    : m_cols(cols), m_cells(std::size_t(std::max(rows, 1)), std::vector<QString>(std::size_t(cols)))
{
}

void MemoryChargeGrid::check(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= m_cols)
        throw std::out_of_range("charge grid cell " + std::to_string(row) + "," + std::to_string(col));
}

QString MemoryChargeGrid::text(int row, int col) const
{
    check(row, col);
    return m_cells[std::size_t(row)][std::size_t(col)];
}

void MemoryChargeGrid::setText(int row, int col, const QString &text)
{
    check(row, col);
    m_cells[std::size_t(row)][std::size_t(col)] = text;
}

void MemoryChargeGrid::setCurrent(int row, int col)
{
    // Checking first leaves the old position intact when this throws.
    check(row, col);
    m_row = row;
    m_col = col;
}

void MemoryChargeGrid::appendLine()
{
    m_cells.emplace_back(std::size_t(m_cols));
}

} // namespace pricing
