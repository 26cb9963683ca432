/*
 * Works out the new top row in the grid's own numbering, then has the inner table scroll to it.
 */
#include "platform/ui/FlexGridWheel.h"

#include "platform/ui/FlexGrid.h"

#include <QTableWidget>
#include <algorithm>

namespace modMouseWheelHook {

void WheelScrollHFlexGrid(FlexGrid &grid, int, int rotation, int, int)
{
    auto *table = grid.findChild<QTableWidget *>();
    // Also keeps the clamp's lower bound from passing its upper one, which std::clamp does not
    // allow.
    if (!table || grid.Rows() <= grid.FixedRows())
        return;
    const int rowHeight = std::max(FlexGrid::twipsToPixels(grid.RowHeight(0)), 1);
    const int page = std::max(grid.height() / rowHeight, 1);
    // With one fixed row, top row 4 and a page of 10, scrolling up gives -6, raised to 1.
    const int top = std::clamp(grid.TopRow() + (rotation > 0 ? -page : page), grid.FixedRows(), grid.Rows() - 1);
    // A hidden cell is never scrolled to: the row's first shown column is.
    int col = 0;
    while (col < table->columnCount() && table->isColumnHidden(col))
        ++col;
    if (col == table->columnCount())
        return;
    // Model rows leave out the fixed ones: grid row 1 under one fixed row is model row 0.
    table->scrollTo(table->model()->index(top - grid.FixedRows(), col), QAbstractItemView::PositionAtTop);
}

} // namespace modMouseWheelHook
