#include "platform/types/CodeKey.h"
#include "platform/types/StoredName.h"
#include "platform/types/TypedDates.h"

#include <gtest/gtest.h>

// Days and times that cannot exist are no date and no time, whatever box they are typed in.
TEST(TypedDates, ADateIsARealDayTypedAsMonthDayYear)
{
    struct Case
    {
        const char *typed;
        QDate date;
    };
    const Case cases[] = {
        {"03/11/1990", QDate(1990, 3, 11)},
        {"3/1/1990", QDate(1990, 3, 1)},
        {" 3/11/1990 ", QDate(1990, 3, 11)},
        {"2/28/2026", QDate(2026, 2, 28)},
        {"2/29/2024", QDate(2024, 2, 29)},
        {"2/29/2026", QDate()},     // 2026 is no leap year
        {"2/30/2026", QDate()},
        {"4/31/2026", QDate()},
        {"13/01/1990", QDate()},
        {"00/10/1990", QDate()},
        {"1990-03-11", QDate()},
        {"03/11/90", QDate()},
        {"03/11/1990 10:00", QDate()},
        {"", QDate()},
        {"  /  /    ", QDate()},    // an empty masked box
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typed::date(QString::fromLatin1(c.typed)).value_or(QDate()), c.date);
    }
}

TEST(TypedDates, ATimeIsARealClockTime)
{
    struct Case
    {
        const char *typed;
        QTime time;
    };
    const Case cases[] = {
        {"09:30 AM", QTime(9, 30)},
        {"9:30 am", QTime(9, 30)},
        {"12:00 AM", QTime(0, 0)},
        {"12:59 PM", QTime(12, 59)},
        {"01:05 PM", QTime(13, 5)},
        {"11:59PM", QTime(23, 59)},
        {"23:59", QTime(23, 59)},
        {"0:00", QTime(0, 0)},
        {"25:99", QTime()},
        {"25:99 PM", QTime()},
        {"24:00", QTime()},
        {"12:60", QTime()},
        {"12:60 PM", QTime()},
        {"13:00 PM", QTime()},
        {"00:30 AM", QTime()},      // the twelve-hour clock has no hour 0
        {"9:5", QTime()},
        {"930", QTime()},
        {"09:30 XM", QTime()},
        {":", QTime()},
        {"", QTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typed::time(QString::fromLatin1(c.typed)).value_or(QTime()), c.time);
    }
}

// A birth date is a real day no later than today, and the box says which of the two it is not.
TEST(TypedDates, ABirthDateIsNoLaterThanToday)
{
    const QDate today(2026, 12, 16);
    EXPECT_EQ(typed::birthDate(u"12/16/2026", today), today);
    EXPECT_EQ(typed::birthDate(u"1/1/1950", today), QDate(1950, 1, 1));
    EXPECT_FALSE(typed::birthDate(u"12/17/2026", today));
    EXPECT_FALSE(typed::birthDate(u"12/31/2030", today));
    EXPECT_FALSE(typed::birthDate(u"2/30/2020", today));
    EXPECT_EQ(typed::birthDateRefused(u"12/31/2030", today), "The birth date 12/31/2030 is after today (12/16/2026).");
    EXPECT_EQ(typed::birthDateRefused(u" 2/30/2020", today),
              "2/30/2020 is not a date. Please enter the date as mm/dd/yyyy.");
    EXPECT_EQ(typed::timeRefused(u"25:99 PM"), "25:99 PM is not a time. Please enter the time as hh:mm AM or hh:mm PM.");
}

// Codes as their tables keep them, and names in the form kept and searched.
TEST(TypedKeys, CodesAndNamesHaveOneForm)
{
    const struct
    {
        const char *typed, *upper, *asTyped;
    } codes[] = {
        {"XR", "XR", "XR"}, {"XR ", "XR", "XR"}, {" xr", "XR", "xr"}, {"\txR \t", "XR", "xR"}, {"  ", "", ""},
        {"X R", "X R", "X R"},
    };
    for (const auto &c : codes) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(codekey::upper(QString::fromLatin1(c.typed)), c.upper);
        EXPECT_EQ(codekey::asTyped(QString::fromLatin1(c.typed)), c.asTyped);
    }

    EXPECT_EQ(names::stored(" O'NEIL-PEÑA "), "O`NEIL-PEÑA");
    EXPECT_EQ(names::stored("D'ANGELO O'HARA"), "D`ANGELO O`HARA");
    const struct
    {
        const char *typed, *pattern;
    } patterns[] = {
        {"O'NEIL", "O_NEIL%"}, {"O`NEIL", "O_NEIL%"}, {"DELA ", "DELA %"},
        {"50%_\\", "50\\%\\_\\\\%"},   // the text's own wildcards are letters
        {"", "%"},
    };
    for (const auto &p : patterns) {
        SCOPED_TRACE(p.typed);
        EXPECT_EQ(names::prefixPattern(QString::fromUtf8(p.typed)), QString::fromUtf8(p.pattern));
    }
}
