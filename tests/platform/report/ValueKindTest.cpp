#include "platform/report/ValueKind.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Every form the database layer stores a date in, and the program's own typed forms, read
// as the wall-clock reading they hold.
TEST(ReportValueKind, DatesAreReadFromEveryStoredForm)
{
    struct Case
    {
        const char *text;
        QDateTime read;          // invalid: not a date
    };
    const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        return report::wallClock(QDate(y, mo, d), QTime(h, mi, s, ms));
    };
    const Case cases[] = {
        {"2024-01-31", at(2024, 1, 31)},
        {"2024-01-31 13:05", at(2024, 1, 31, 13, 5)},
        {"2024-01-31 13:05:09", at(2024, 1, 31, 13, 5, 9)},
        {"2024-01-31 13:05:09.250", at(2024, 1, 31, 13, 5, 9, 250)},
        {"2024-01-31T13:05:09", at(2024, 1, 31, 13, 5, 9)},
        {"2024-01-31T13:05:09.007", at(2024, 1, 31, 13, 5, 9, 7)},
        {"  2024-02-29 00:00:00  ", at(2024, 2, 29)},   // blanks around it
        {"01/31/2024", at(2024, 1, 31)},                // as a clerk types it
        {"1/31/2024 1:05 PM", at(2024, 1, 31, 13, 5)},
        {"2023-02-29", {}},                             // no such day
        {"2024-01-31 25:00:00", {}},
        {"2024-13-01", {}},
        {"20x4-01-31", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(report::parseDateTime(QString::fromLatin1(c.text)), c.read);
    }
}

} // namespace
