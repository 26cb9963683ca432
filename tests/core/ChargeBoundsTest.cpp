/*
 * Pins down which typed quantities and amounts a charge line accepts. Each check takes the text as
 * typed and returns an optional refusal: empty means the value is taken, otherwise it holds the
 * full message, opening with the line number and column name the caller gave. Both tests run a
 * table of texts and need neither database nor session state.
 */
#include "core/ChargeBounds.h"

#include <gtest/gtest.h>

namespace {

TEST(ChargeBounds, AQuantityIsAWholeNumberFromOneToTheLargest)
{
    struct Case
    {
        const char *typed;
        int largest;
        bool refused;
    };
    // An empty quantity is taken, outer blanks are ignored and 2.00 counts as whole. The largest
    // is itself allowed: with a limit of 10, "10" passes and "20" is refused.
    const Case cases[] = {
        {"1", 999, false},   {"999", 999, false},  {" 12 ", 999, false}, {"2.00", 999, false}, {"", 999, false},
        {"1000", 999, true}, {"100000000", 999, true}, {"999999999", 999, true}, {"0", 999, true},
        {"-3", 999, true},   {"1.5", 999, true},    {"abc", 999, true},   {"1e400", 999, true},
        {"20", 10, true},    {"10", 10, false},
        // Read as a typed amount is: grouping in thousands, never a sign, an exponent, inner
        // blanks or a half read as a whole.
        {"1,000", 9999, false}, {"1,000.00", 9999, false}, {"+3", 999, true}, {"1e2", 999, true},
        {" 1 5", 999, true}, {"1+2", 999, true}, {"1,5", 999, true}, {"1.500", 9999, true},
        {"\uff10\uff13", 999, true},   // full-width 03
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> refusal = core::quantityRefusal(3, "Quantity", QString::fromUtf8(c.typed), c.largest);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            // One wording serves every cause, and its upper figure is the limit passed in: "20"
            // against 10 reads "from 1 to 10".
            EXPECT_EQ(*refusal,
                      QStringLiteral("Line 3, Quantity: the quantity must be a whole number from 1 to %1.").arg(c.largest));
        }
    }
}

TEST(ChargeBounds, AnAmountIsNotBelowZeroUnlessACreditAndNeverBeyondWhatAChargeHolds)
{
    struct Case
    {
        const char *typed;
        bool credit;
        const char *refusal;   // nullptr: taken
    };
    // The highest amount taken is 9999999999999.99; 0.01 more is refused as too much, and a credit
    // meets the same bound below zero. Twenty digits are refused as no amount at all. The minus
    // sign alone decides for "-0", which is refused without credit although its value is zero.
    const Case cases[] = {
        {"520.00", false, nullptr},
        {"", false, nullptr},
        {"0.00", false, nullptr},
        {"1,250.50", false, nullptr},
        {"9999999999999.99", false, nullptr},
        {"-5400.00", false, "Line 2, Price: an amount cannot be below 0."},
        {"-5400.00", true, nullptr},
        {"10000000000000.00", false, "Line 2, Price: 10000000000000.00 is more than a charge can hold."},
        {"-10000000000000.00", true, "Line 2, Price: -10000000000000.00 is more than a charge can hold."},
        {"99999999999999999999", false, "Line 2, Price: \"99999999999999999999\" is not an amount that can be charged."},
        {"12abc", false, "Line 2, Price: \"12abc\" is not an amount that can be charged."},
        // Read as every typed amount is: commas only between thousands, two decimals, no sign
        // but a credit's leading minus.
        {"1,500.00", false, nullptr},
        {"-1,500.00", true, nullptr},
        {"\u20b11,500.00", false, "Line 2, Price: \"\u20b11,500.00\" is not an amount that can be charged."},
        {"1,50", false, "Line 2, Price: \"1,50\" is not an amount that can be charged."},
        {"1,500.005", false, "Line 2, Price: \"1,500.005\" is not an amount that can be charged."},
        {"1e3", false, "Line 2, Price: \"1e3\" is not an amount that can be charged."},
        {"1500-", true, "Line 2, Price: \"1500-\" is not an amount that can be charged."},
        {"-0", false, "Line 2, Price: an amount cannot be below 0."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> refusal = core::amountRefusal(2, "Price", QString::fromUtf8(c.typed), c.credit);
        if (c.refusal) {
            // If nothing was refused, "taken" stands in, so the test reports a plain mismatch
            // instead of reading an empty optional.
            EXPECT_EQ(refusal.value_or("taken"), QString::fromUtf8(c.refusal));
        } else {
            EXPECT_FALSE(refusal.has_value()) << refusal.value_or(QString()).toStdString();
        }
    }
}

} // namespace
