#pragma once

class FlexGrid;

namespace modMouseWheelHook {

// Scrolls the grid by a page of rows (its height over the height of row 0, whole rows): up for
// a positive rotation, down otherwise, the top row kept between the first row below the fixed
// ones and the last row. The mouse keys and the point are not used. Failures are passed over.
void WheelScrollHFlexGrid(FlexGrid &grid, int mouseKeys, int rotation, int x, int y);
// The same page scrolling, under the name the windows with a plain list grid call.
inline void WheelScrollFlexGrid(FlexGrid &grid, int mouseKeys, int rotation, int x, int y)
{
    WheelScrollHFlexGrid(grid, mouseKeys, rotation, x, y);
}

} // namespace modMouseWheelHook
