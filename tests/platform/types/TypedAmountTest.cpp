#include "platform/types/TypedAmount.h"

#include <gtest/gtest.h>

namespace {

using rt::AmountProblem;
using rt::AmountRules;

// The amount read, in cents, or no amount and the problem said.
void expectRead(const rt::TypedAmount &read, std::optional<qint64> cents, AmountProblem problem)
{
    if (cents) {
        ASSERT_TRUE(read.value.has_value());
        EXPECT_EQ(*read.value, Money::fromCents(*cents));
    } else {
        EXPECT_FALSE(read.value.has_value()) << read.value.value_or(Money()).toString().toStdString();
        EXPECT_EQ(read.problem, problem);
    }
}

// Every typed form a clerk (or a reviewer) may try, read as a price is read: no sign, zero
// allowed, an amount required. `cents` is the amount read, or the problem refuses it.
TEST(TypedAmount, ReadsDigitsWithAtMostTwoDecimalsAndCommasOnlyBetweenThousands)
{
    struct Case
    {
        const char *typed;   // UTF-8
        std::optional<qint64> cents;
        AmountProblem problem = AmountProblem::NotAmount;
    };
    const Case cases[] = {
        // Taken.
        {"1500", 150000},
        {"1500.00", 150000},
        {"1,500.00", 150000},
        {"1,500", 150000},
        {"  1,500.00\t", 150000},
        {"12,345,678.90", 1234567890},
        {"1500.5", 150050},
        {"1500.", 150000},
        {".5", 50},
        {"0", 0},
        {"0.00", 0},
        {"0500", 50000},
        {"99,999,999,999,999.99", 9999999999999999},
        // Commas where they do not belong.
        {"1,50", std::nullopt},
        {"1,5000", std::nullopt},
        {"1,500,00", std::nullopt},
        {",500", std::nullopt},
        {"1,,500", std::nullopt},
        {"1500,", std::nullopt},
        {"0,500", std::nullopt},
        {"1500,000", std::nullopt},
        {"1.500,00", std::nullopt},
        {"1,500.00,", std::nullopt},
        {"1.5,00", std::nullopt},
        // Decimals.
        {"1,500.005", std::nullopt},
        {"1500.001", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        // Currency signs, letters, brackets, exponents, other signs.
        {"₱1,500.00", std::nullopt},
        {"$1500", std::nullopt},
        {"PHP 1500", std::nullopt},
        {"1500 PHP", std::nullopt},
        {"P1500", std::nullopt},
        {"(1500)", std::nullopt},
        {"1500-", std::nullopt},
        {"15-00", std::nullopt},
        {"--1500", std::nullopt},
        {"+1500", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"&H10", std::nullopt},
        {"1'500", std::nullopt},
        {"1_500", std::nullopt},
        {"1500%", std::nullopt},
        // Blanks inside, and blanks other than around it.
        {"1 500", std::nullopt},
        {"1500 .00", std::nullopt},
        {"1\u00a0500", std::nullopt},
        // Digits other than 0-9.
        {"\uff11\uff15\uff10\uff10", std::nullopt},     // full-width 1500
        {"1\uff15\uff10\uff10", std::nullopt},
        {"\u0661\u0665\u0660\u0660", std::nullopt},     // Arabic-Indic 1500
        {"\u0967\u096b\u0966\u0966", std::nullopt},     // Devanagari 1500
        {"1500\uff0e00", std::nullopt},                 // a full-width point
        {"1\uff0c500", std::nullopt},                   // a full-width comma
        {"\u00b9\u2075\u2070\u2070", std::nullopt},     // superscripts
        // Beyond Money.
        {"99999999999999999999", std::nullopt},
        {"1000000000000000", std::nullopt},
        // A minus where the field takes no sign.
        {"-0", std::nullopt, AmountProblem::Sign},
        {"-1,500.00", std::nullopt, AmountProblem::Sign},
        {" -5 ", std::nullopt, AmountProblem::Sign},
        // Nothing typed.
        {"", std::nullopt, AmountProblem::Empty},
        {"   ", std::nullopt, AmountProblem::Empty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        expectRead(rt::ReadTypedAmount(QString::fromUtf8(c.typed)), c.cents, c.problem);
    }
}

// A field that takes a sign, a zero or an empty text says so; each option opens only itself.
TEST(TypedAmount, ASignAZeroAndAnEmptyTextAreTakenOnlyWhereTheFieldSaysSo)
{
    struct Case
    {
        const char *typed;
        AmountRules rules;
        std::optional<qint64> cents;
        AmountProblem problem = AmountProblem::NotAmount;
    };
    const Case cases[] = {
        {"-1,500.00", {.sign = true}, -150000},
        {"-0", {.sign = true}, 0},
        {"-0", {.sign = true, .zero = false}, std::nullopt, AmountProblem::Zero},
        {"1500-", {.sign = true}, std::nullopt},
        {"- 1500", {.sign = true}, std::nullopt},
        {"-(1500)", {.sign = true}, std::nullopt},
        {"-$1500", {.sign = true}, std::nullopt},
        {"-1,50", {.sign = true}, std::nullopt},
        {"", {.emptyIsZero = true}, 0},
        {"  ", {.emptyIsZero = true}, 0},
        {"", {.emptyIsZero = true, .zero = false}, 0},   // an empty optional cell is no amount typed
        {"-5", {.emptyIsZero = true}, std::nullopt, AmountProblem::Sign},
        {"0.00", {.zero = false}, std::nullopt, AmountProblem::Zero},
        {"0.01", {.zero = false}, 1},
        {"", {.zero = false}, std::nullopt, AmountProblem::Empty},
        {"abc", {.sign = true, .emptyIsZero = true}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        expectRead(rt::ReadTypedAmount(QString::fromUtf8(c.typed), c.rules), c.cents, c.problem);
    }
}

TEST(TypedAmount, ARefusalQuotesWhatWasTyped)
{
    EXPECT_EQ(rt::TypedAmountRefusal(AmountProblem::NotAmount, u" \u20b11,500.00 "),
              QString::fromUtf8("\"₱1,500.00\" is not an amount that can be charged."));
    EXPECT_EQ(rt::TypedAmountRefusal(AmountProblem::Sign, u"-0"), "an amount cannot be below 0.");
    EXPECT_EQ(rt::TypedAmountRefusal(AmountProblem::Empty, u""), "an amount is required.");
    EXPECT_EQ(rt::TypedAmountRefusal(AmountProblem::Zero, u"0"), "the amount must be more than 0.");
}

} // namespace
