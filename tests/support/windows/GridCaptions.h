#pragma once
#include "platform/ui/FlexGrid.h"

#include <QStringList>

// The captions of a grid's columns the user sees (those of some width), left to right; the fixed
// columns that mark the lines are left out.
inline QStringList shownCaptions(const FlexGrid &grid)
{
    QStringList captions;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
        if (grid.ColWidth(col) > 0)
            captions << grid.TextMatrix(0, col);
    return captions;
}
