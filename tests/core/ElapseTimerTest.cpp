/*
 * Checks how the time between two given moments is written in each numbered display, without
 * reading a clock.
 */
#include "core/ElapseTimer.h"

#include <gtest/gtest.h>

namespace {

TEST(ElapseTimer, ShowsTheTimeSinceTheStartInEachDisplay)
{
    const QDateTime start(QDate(2024, 2, 3), QTime(10, 0, 0, 900));
    struct Case { qint64 seconds; int display; const char *text; };
    // 125 seconds are 2 min 5 s, so display 1 shows 05, display 2 shows 2 and display 4 shows
    // both. A display number outside 1 to 4 gives an empty text.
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

} // namespace
