#include "requests/shared/GridLines.h"

#include "pricing/ChargeLineLayout.h"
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
