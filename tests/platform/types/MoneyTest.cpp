/*
 * Checks Money, an amount held as a signed 64-bit count of ten-thousandths: its printing, its
 * reading from text and doubles, and its arithmetic. Most tests build an amount from a raw count
 * and compare raw counts, so that rounding for display cannot hide an error of one unit. Two rules
 * run through them: halves round away from zero, and a result beyond the range throws and does not
 * wrap. Decimal serves as the reference for reading stored amounts.
 */
#include "platform/types/Decimal.h"
#include "platform/types/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace {

// The ends of the range are not symmetric: Min lies one unit further from zero than Max, so it has
// no positive counterpart.
const Money Max = Money::fromRaw(std::numeric_limits<qint64>::max());
const Money Min = Money::fromRaw(std::numeric_limits<qint64>::min());

// For amounts known to be readable; value() throws std::bad_optional_access on a misspelt one,
// which fails the test at once.
Money money(const char *text) { return Money::parse(QString::fromUtf8(text)).value(); }

} // namespace

TEST(Money, PrintsCentsRoundedHalfAwayFromZero)
{
    struct Case { qint64 raw; const char *text; };
    // Printing rounds the four kept decimals to two: raw 12350 is 1.2350 and gives 1.24, while
    // 12349 gives 1.23. The smallest amount is in the table because its sign cannot simply be
    // flipped before printing.
    const Case cases[] = {
        {0, "0.00"}, {12500000, "1250.00"}, {12345, "1.23"},
        {12350, "1.24"}, {-12350, "-1.24"},              // the half goes away from zero, both signs
        {12349, "1.23"}, {-12349, "-1.23"},
        {-49, "0.00"},                                   // no "-0.00"
        {-50, "-0.01"},                                  // the sign survives below one cent
        {1234567890000, "123456789.00"},                 // no grouping
        {std::numeric_limits<qint64>::max(), "922337203685477.58"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.58"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Money::fromRaw(c.raw).toString(), c.text);
    }
}

TEST(Money, DbTextKeepsEveryTenThousandth)
{
    EXPECT_EQ(Money::fromRaw(123400).toDbText(), "12.3400");
    EXPECT_EQ(Money::fromRaw(-1).toDbText(), "-0.0001");
    EXPECT_EQ(Money().toDbText(), "0.0000");
    EXPECT_EQ(Min.toDbText(), "-922337203685477.5808");
}

TEST(Money, ParsesTypedAndStoredText)
{
    struct Case { const char *text; std::optional<qint64> raw; };
    // Text is read in decimal and rounded once, at the fourth place: 12.34565 is 123456.5 units
    // and becomes 123457, but 12.345649 stays at 123456. Bad text and amounts out of range both
    // give an empty optional, where arithmetic would throw.
    const Case cases[] = {
        {"1250", 12500000}, {"-12.5", -125000}, {" 1,250.00 ", 12500000}, {"+3", 30000},
        {".5", 5000}, {"5.", 50000}, {"1.5e3", 15000000},
        {"12.34565", 123457}, {"-12.34565", -123457},    // the fifth decimal rounds half away
        {"12.345649", 123456},
        {"0.00005", 1}, {"0.000049", 0},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"922337203685477.5808", std::nullopt},           // one past the range
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"1 2", std::nullopt}, {"--5", std::nullopt}, {"- 5", std::nullopt}, {".", std::nullopt},
        {"-", std::nullopt}, {"1e", std::nullopt}, {"1.2.3", std::nullopt},
        // Commas group the whole part in threes, as IsNumeric takes them, and nowhere else.
        {"1,234,567.50", 12345675000}, {"-1,000", -10000000},
        {",5", std::nullopt}, {"5,", std::nullopt}, {"1,2,3", std::nullopt}, {"12,34", std::nullopt},
        {"1.5,0", std::nullopt}, {"1,,000", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Money> m = Money::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(m.has_value(), c.raw.has_value());
        if (m) {
            EXPECT_EQ(m->raw(), *c.raw);
        }
    }
}

TEST(Money, DoublesAreTakenAtTheirPrintedDigits)
{
    struct Case { double value; qint64 raw; };
    // A double counts as the short decimal it prints as, not as its exact binary value: 1.00005 is
    // 10000.5 units and rounds up to 10001, and 0.1 + 0.2 gives 3000.
    const Case cases[] = {
        {12.1, 121000},
        {0.12345, 1235}, {-0.12345, -1235},             // binary value lies just below the half
        {2.675, 26750}, {1.00005, 10001},
        {0.1 + 0.2, 3000},
        {123456789.1234, 1234567891234},
        {-0.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::fromDouble(c.value).raw(), c.raw);
    }
    // The two failures have different types: 1e15 is a real number beyond the largest amount,
    // about 9.2e14, while NaN and infinity are no amounts at all.
    EXPECT_THROW(Money::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::nan("")), std::domain_error);
    EXPECT_THROW(Money::fromDouble(INFINITY), std::domain_error);
}

// Reading a stored amount takes a short cut for the common case; across halves, near-halves,
// whole cents and random amounts it must give exactly what the decimal reading gives.
TEST(Money, StoredAmountsReadAsTheirDecimalDigits)
{
    // The fixed seed repeats the same values on each run with the same standard library; the
    // distribution below may give others with another library. The checking loop draws from this
    // engine too, so an added draw shifts all that follow.
    std::mt19937_64 random(20241214);
    std::vector<double> values;
    // The step of 7 shares no factor with 10, so every last digit turns up between -3 and 3
    // without trying each of the 60001 counts.
    for (qint64 k = -30000; k <= 30000; k += 7) {
        values.push_back(double(k) / 10000.0);              // whole ten-thousandths
        values.push_back((double(k) + 0.5) / 10000.0);      // the halves between them
        values.push_back(double(k) / 100.0 + 0.00005);
    }
    std::uniform_real_distribution<double> amounts(-2e9, 2e9);
    for (int i = 0; i < 20000; ++i) {
        const double v = amounts(random);
        values.push_back(v);
        // Rounding to a multiple of 0.00005 lands on a whole or half unit, and nextafter then
        // moves one double towards zero, just short of it. This is where a short cut in binary
        // would most easily round the wrong way.
        values.push_back(std::nextafter(std::round(v * 2e4) / 2e4, 0.0));
        values.push_back(std::round(v) / 1e5);
    }
    for (const double v : values) {
        SCOPED_TRACE(v);
        ASSERT_EQ(Money::fromDouble(v).raw(), Decimal::fromDouble(v).toScaled(4).value());
        char text[64];
        // Prints with 0 to 8 decimals, so the text reader meets both exact amounts and ones it
        // must round. The longest text, a minus, ten digits, a point and eight decimals, is well
        // within the buffer.
        std::snprintf(text, sizeof text, "%.*f", int(random() % 9), v);
        const std::optional<Money> parsed = Money::parse(QString::fromLatin1(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_EQ(parsed->raw(), Decimal::parseTyped(QString::fromLatin1(text))->toScaled(4).value()) << text;
    }
}

TEST(Money, MultiplicationByAFactorRoundsAtTheTrueHalf)
{
    struct Case { qint64 raw; double factor; qint64 expected; };
    // The factor is taken as its decimal digits and the product rounded once: 12345 x 0.5 is
    // 6172.5 and gives 6173, with the negative mirrored. A factor too small to matter gives zero,
    // not an error.
    const Case cases[] = {
        {10, 1.15, 12},                  // 11.5 exactly; through a double it is 11.4999... and 11
        {-10, 1.15, -12},
        {12345, 0.5, 6173}, {-12345, 0.5, -6173},
        {10000, 1.0 / 3.0, 3333},
        {125000, 0.07, 8750},
        {10000000000, 1.5, 15000000000},  // 1,000,000.00 x 1.5
        {10000, 1e-20, 0},
        {12345, 0.0, 0},
        {7, -3.0, -21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " x " << c.factor);
        EXPECT_EQ((Money::fromRaw(c.raw) * c.factor).raw(), c.expected);
    }
    EXPECT_THROW(Max * 2.0, std::overflow_error);
    EXPECT_THROW(Money::fromRaw(1) * 1e300, std::overflow_error);
}

TEST(Money, DivisionByAQuantityRoundsHalfAwayFromZero)
{
    struct Case { qint64 raw; double divisor; qint64 expected; };
    // The sign of the quotient decides which way a half goes, not the sign of the amount: 1 / -2.0
    // is -0.5 and becomes -1.
    const Case cases[] = {
        {10000, 3.0, 3333}, {20000, 3.0, 6667}, {-20000, 3.0, -6667},
        {1, 2.0, 1}, {-1, 2.0, -1}, {1, -2.0, -1},
        {10000, 0.1, 100000},            // 0.1 is a tenth, not its binary neighbour
        {23, 1.15, 20},                  // 20.0 exactly
        {10000, 1e30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " / " << c.divisor);
        EXPECT_EQ((Money::fromRaw(c.raw) / c.divisor).raw(), c.expected);
    }
    EXPECT_THROW(Money::fromRaw(1) / 0.0, std::domain_error);
    // The whole-number divisor needs its own check, since integer division by zero would be
    // undefined behaviour and not an exception.
    EXPECT_THROW(Money::fromRaw(1) / 0, std::domain_error);
    EXPECT_THROW(Money::fromRaw(10000) / 1e-300, std::overflow_error);
}

TEST(Money, WholeQuantitiesAndRatesAreExact)
{
    EXPECT_EQ((Money::fromRaw(3333) * 3).raw(), 9999);
    EXPECT_EQ((Money::fromRaw(-3333) * qint64(3)).raw(), -9999);
    EXPECT_EQ((Money::fromRaw(10000) / 3).raw(), 3333);
    EXPECT_EQ((Money::fromRaw(2) / 4).raw(), 1);             // 0.5 of a ten-thousandth goes up
    EXPECT_EQ((Money::fromRaw(-2) / 4).raw(), -1);
    EXPECT_THROW(Max * 2, std::overflow_error);

    // A rate can itself be a Money. The product of two raw counts is scaled twice, so one factor
    // of 10000 has to come out: 1000000 x 1250 / 10000 is 125000, or 12.50.
    const Money rate = money("0.125");
    EXPECT_EQ((money("100") * rate).toString(), "12.50");
    EXPECT_EQ((Money::fromRaw(1) * money("0.5")).raw(), 1);
    EXPECT_EQ((Money::fromRaw(-1) * money("0.5")).raw(), -1);
    // The result, 9e15, is beyond the range, and the raw product of 9e23 does not even fit 64
    // bits, so the multiplication needs a wider intermediate to notice.
    EXPECT_THROW(money("900000000000") * money("10000"), std::overflow_error);
}

TEST(Money, SumsAndDifferencesStopAtTheRange)
{
    EXPECT_EQ((money("0.10") + money("0.20")), money("0.30"));
    EXPECT_EQ((money("0.10") - money("0.30")).toString(), "-0.20");
    EXPECT_THROW(Max + Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(Min - Money::fromRaw(1), std::overflow_error);
    // Negating the smallest amount would need 2^63, one more than a qint64 can hold.
    EXPECT_THROW(-Min, std::overflow_error);
    Money m = Max;
    EXPECT_THROW(m += Money::fromRaw(1), std::overflow_error);
    EXPECT_EQ(m, Max);                                     // a failed sum leaves the amount alone
}

TEST(Money, RoundsToCentsAndCompares)
{
    // The result is still in ten-thousandths, now a multiple of 100: 12345 drops to 12300, and the
    // half in 12350 goes up to 12400.
    EXPECT_EQ(Money::fromRaw(12345).roundedToCents().raw(), 12300);
    EXPECT_EQ(Money::fromRaw(12350).roundedToCents().raw(), 12400);
    EXPECT_EQ(Money::fromRaw(-12350).roundedToCents().raw(), -12400);
    // Comparison uses the full amount, not the printed one: -0.0001 prints as 0.00 and is still
    // less than zero.
    EXPECT_LT(money("-0.0001"), Money());
    EXPECT_LT(money("1.5"), money("1.5001"));
    EXPECT_GT(money("1,000"), money("999.9999"));
}
