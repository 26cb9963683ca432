/*
 * Pins down which texts the date readers accept and what each must yield. A table drives the
 * combined date-and-time reader, passing each text once as UTF-16 and once as Latin-1, and both
 * overloads must agree with the expected value. A refused text shows up as an invalid value. A
 * shorter test covers the date-only and time-only readers.
 */
#include "platform/db/DateText.h"

#include <QTimeZone>
#include <gtest/gtest.h>

// Every form the layer stores or the server prints, and what must not pass for one.
TEST(DateText, ReadsEveryStoredForm)
{
    const QDate day(2024, 2, 3);
    struct Case { const char *text; QDateTime expected; };
    // Expected values without a zone are local time. An offset is subtracted to reach UTC:
    // 10:15:30.5+05:30 is 04:45:30.5 UTC, then converted to local. A default QDateTime is invalid,
    // and invalid ones compare equal, so it stands for refusal.
    const Case cases[] = {
        {"2024-02-03", QDateTime(day, QTime(0, 0))},
        {"2024-02-03 10:15", QDateTime(day, QTime(10, 15))},
        {"2024-02-03 10:15:30", QDateTime(day, QTime(10, 15, 30))},
        {"2024-02-03 10:15:30.250", QDateTime(day, QTime(10, 15, 30, 250))},
        {"2024-02-03T10:15:30", QDateTime(day, QTime(10, 15, 30))},
        {"2024-02-03T10:15:30.250", QDateTime(day, QTime(10, 15, 30, 250))},
        // The server leaves off trailing zeros of a fraction, and may print microseconds.
        {"2024-02-03 10:15:30.5", QDateTime(day, QTime(10, 15, 30, 500))},
        {"2024-02-03 10:15:30.123456", QDateTime(day, QTime(10, 15, 30, 123))},
        {"2024-02-29 23:59:59.999", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))},
        // With an offset from UTC: the same moment in local time.
        {"2024-02-03 10:15:30+00", QDateTime(day, QTime(10, 15, 30), QTimeZone::utc()).toLocalTime()},
        {"2024-02-03 10:15:30.5+05:30", QDateTime(day, QTime(4, 45, 30, 500), QTimeZone::utc()).toLocalTime()},
        {"2024-02-03T10:15:30Z", QDateTime(day, QTime(10, 15, 30), QTimeZone::utc()).toLocalTime()},
        // Not dates.
        {"", QDateTime()},
        {"2023-02-29", QDateTime()},
        {"2024-13-01 10:00", QDateTime()},
        {"2024-02-03 25:00", QDateTime()},
        {"2024-2-3", QDateTime()},
        {"2024-02-03 10", QDateTime()},
        {"2024-02-03 10:15:30.", QDateTime()},
        {"2024-02-03 10:15:30 junk", QDateTime()},
        {"02/03/2024", QDateTime()},
        {"infinity", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The view passed below does not own its characters, so this string must outlive the call.
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(db::dateTimeFromText(QStringView(text)), c.expected);
        EXPECT_EQ(db::dateTimeFromText(QLatin1StringView(c.text)), c.expected);
    }
}

TEST(DateText, ReadsDatesAndTimesOfDay)
{
    EXPECT_EQ(db::dateFromText(QLatin1StringView("2024-02-03")), QDate(2024, 2, 3));
    // A trailing time makes the whole text invalid; it is not cut off.
    EXPECT_FALSE(db::dateFromText(QLatin1StringView("2024-02-03 10:00")).isValid());
    EXPECT_EQ(db::timeFromText(QLatin1StringView("10:15")), QTime(10, 15));
    // Fraction digits are decimal places, so .04 is 40 ms, not 4.
    EXPECT_EQ(db::timeFromText(QLatin1StringView("10:15:30.04")), QTime(10, 15, 30, 40));
    EXPECT_FALSE(db::timeFromText(QLatin1StringView("24:00:01")).isValid());
}
