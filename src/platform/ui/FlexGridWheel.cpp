#include "platform/ui/FlexGridWheel.h"

#include "platform/ui/FlexGrid.h"

#include <QTableWidget>
#include <algorithm>

namespace modMouseWheelHook {

void WheelScrollHFlexGrid(FlexGrid &grid, int, int rotation, int, int)
{
    auto *table = grid.findChild<QTableWidget *>();
    if (!table || grid.Rows() <= grid.FixedRows())
        return;
    const int rowHeight = std::max(FlexGrid::twipsToPixels(grid.RowHeight(0)), 1);
    const int page = std::max(grid.height() / rowHeight, 1);
    const int top = std::clamp(grid.TopRow() + (rotation > 0 ? -page : page), grid.FixedRows(), grid.Rows() - 1);
    table->scrollTo(table->model()->index(top - grid.FixedRows(), 0), QAbstractItemView::PositionAtTop);
}

} // namespace modMouseWheelHook
