#include "core/ElapseTimer.h"
#include "core/modMouseWheelHook.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ElapseTimer, ShowsTheTimeSinceTheStartInEachDisplay)
{
    const QDateTime start(QDate(2024, 2, 3), QTime(10, 0, 0, 900));
    struct Case { qint64 seconds; int display; const char *text; };
    const Case cases[] = {
        {45, 1, "45"}, {125, 1, "05"}, {7, 1, "07"},
        {125, 2, "2"}, {3600, 2, "00"}, {3660, 2, "61"},
        {3599, 3, "0"}, {7300, 3, "2"},
        {45, 4, "45"}, {125, 4, "2 min 05"}, {3600, 4, "1 hr 0 min 00"}, {3907, 4, "1 hr 5 min 07"},
        {125, 0, ""}, {125, 5, ""},
    };
    ElapseTimer timer;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, display " + std::to_string(c.display));
        EXPECT_EQ(timer.Elapsed(start, c.display, start.addSecs(c.seconds)), c.text);
    }
    // Second boundaries crossed, not whole seconds lasted: 10:00:00.900 to 10:00:01.100 is one.
    EXPECT_EQ(timer.Elapsed(start, 1, start.addMSecs(200)), "01");
}

TEST(PointOverGrid, TheEdgesCount)
{
    QWidget grid;
    grid.setGeometry(100, 50, 200, 80);
    const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
    struct Case { int dx; int dy; bool inside; };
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
