/*
 * Pins down how typed film counts become 16-bit numbers. Text without a usable number counts as 0,
 * while a number outside the range gives no count at all, and takeCounts() turns that second case
 * into a problem message.
 */
#include "films/FilmCounts.h"

#include <gtest/gtest.h>

using films::cellCount;

TEST(FilmCounts, ACellCountsItsLeadingNumberHalvesToEven)
{
    struct Case { const char *text; std::optional<qint16> count; bool aboveZero; };
    // Above zero is judged on the typed number, not the rounded count: "0.4" counts 0 and "40000"
    // has no count, yet both are above zero.
    const Case cases[] = {
        {"", 0, false},       {"abc", 0, false},    {"3", 3, true},      {"3 films", 3, true},
        {"2.5", 2, true},     {"3.5", 4, true},     {"-1", -1, false},   {" 7", 7, true},
        {"0.4", 0, true},     // rounds to 0 yet was typed above 0
        {"32767", 32767, true}, {"-32768", -32768, false},
        {"40000", std::nullopt, true}, {"-40000", std::nullopt, false},
        {"1e400", std::nullopt, true},  // beyond a double, no count either
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cellCount(QString::fromLatin1(c.text)), c.count);
        EXPECT_EQ(films::countsAboveZero(QString::fromLatin1(c.text)), c.aboveZero);
    }
}

TEST(FilmCounts, AnItemCellCountsOnlyWhenItEndsInADigit)
{
    struct Case { const char *text; std::optional<qint16> count; };
    // A final digit is not enough: "a2" and "1 2" end in one and still count 0.
    const Case cases[] = {{"2", 2}, {"2a", 0}, {"a2", 0}, {"2.5", 2}, {"3.5", 4}, {"", 0},
                          {"-1", -1}, {"1 2", 0}, {"99999", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(films::itemCellCount(QString::fromLatin1(c.text)), c.count);
    }
}

TEST(FilmCounts, StatementsGetASignPlace)
{
    EXPECT_EQ(films::signPlaceText(0), " 0");
    EXPECT_EQ(films::signPlaceText(2), " 2");
    EXPECT_EQ(films::signPlaceText(-1), "-1");
}

TEST(FilmCounts, TakingCountsStopsAtTheFirstTextNoCountHolds)
{
    const films::TakenCounts taken = films::takeCounts({"1", "x", "2.5", "", "3"});
    EXPECT_FALSE(taken.problem);
    // Five texts fill the first five places; the remaining three stay 0.
    EXPECT_EQ(taken.counts, (films::FilmCounts{1, 0, 2, 0, 3, 0, 0, 0}));

    const films::TakenCounts refused = films::takeCounts({"1", "40000", "70000"});
    // The message names 40000, not 70000, because reading ends at the first refusal.
    EXPECT_EQ(refused.problem, QStringLiteral("Film count too large: 40000."));

    EXPECT_EQ(films::takeCounts({"2a", "4"}, films::CountReading::Item).counts, (films::FilmCounts{0, 4}));
    EXPECT_TRUE(films::anyAboveZero({"0", "", "0.4"}));
    EXPECT_FALSE(films::anyAboveZero({"0", "-1", "abc"}));
}
