/*
 * Checks that modMouseWheelHook::IsPointInWindow takes a point in screen coordinates and counts
 * the widget's edges as inside.
 */
#include "core/modMouseWheelHook.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PointOverGrid, TheEdgesCount)
{
    QWidget grid;
    grid.setGeometry(100, 50, 200, 80);
    const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
    struct Case { int dx; int dy; bool inside; };
    // The grid is 200 wide, so its last pixel is 199, yet offset 200 counts.
    const Case cases[] = {
        {0, 0, true}, {200, 80, true}, {100, 40, true},
        {-1, 40, false}, {201, 40, false}, {100, -1, false}, {100, 81, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(modMouseWheelHook::IsPointInWindow(grid, origin.x() + c.dx, origin.y() + c.dy), c.inside);
    }
}

} // namespace
