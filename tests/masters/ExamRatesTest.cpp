/*
 * Checks how the fourteen rate boxes of an exam are filled from its price-list row, and how
 * reader's fees are worked out as a percentage of the stored rates. The fixture stores its rows
 * first; each test then runs a table of cases through examrates and compares the boxes as one line
 * of text, A to N.
 */
#include "masters/ExamRates.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

// X-ray's XR001 with exam rates A 1500.00, B 1250.50, I 900, C and the others NULL; reader's
// fees A 300 and B NULL; HMO rates A 1800; HMO reader's fees A 360. CT has its own XR001.
class DbExamRates : public DbSessionTest
{
protected:
    DbExamRates()
    {
        insert("radiology.tbBillExamListing",
               {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"RateA", pesos(1500)}, {"RateB", pesos(1250.5)},
                {"RateI", pesos(900)}, {"RateN", pesos(33.3333)}, {"ReaderFeeA", pesos(300)}, {"HMORateA", pesos(1800)},
                {"HMOReaderFeeA", pesos(360)}});
        // The same item code under CT with another amount: a lookup by code alone could return the
        // wrong row.
        insert("radiology.tbBillExamListing", {{"RevenueID", "CT"}, {"ItemID", "XR001"}, {"RateA", pesos(9)}});
    }
    static QString joined(const std::optional<examrates::Boxes> &boxes)
    {
        // An exam without a row gives no boxes at all, which must stay distinct from a row whose
        // boxes are all 0.
        if (!boxes)
            return QStringLiteral("none");
        QStringList texts(boxes->begin(), boxes->end());
        return texts.join(QLatin1Char(' '));
    }
};

} // namespace

TEST_F(DbExamRates, EachSetFillsTheBoxesWithNullsAsZero)
{
    using examrates::RateSet;
    struct Case { const char *code; RateSet set; bool aToH; const char *boxes; const char *revenue = "XR"; };
    const Case cases[] = {
        {"XR001", RateSet::Exam, false, "1500 1250.5 0 0 0 0 0 0 900 0 0 0 0 33.3333"},
        {"XR001", RateSet::ReaderFee, false, "300 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"XR001", RateSet::HmoRate, false, "1800 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"XR001", RateSet::HmoReaderFee, false, "360 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"XR001", RateSet::Exam, true, "1500 1250.5 0 0 0 0 0 0 0 0 0 0 0 0"},     // I stored, not shown
        {"XR001", RateSet::ReaderFee, true, "300 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"NEW", RateSet::Exam, false, "none"},
        {"XR001", RateSet::Exam, false, "9 0 0 0 0 0 0 0 0 0 0 0 0 0", "CT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(joined(examrates::load(db(), QLatin1String(c.revenue), QLatin1String(c.code), c.set, c.aToH)),
                  QLatin1String(c.boxes));
    }
}

TEST_F(DbExamRates, ReaderFeesAsAPercentageOfTheRates)
{
    struct Case { const char *typed; const char *boxes; };
    // 15 percent of 1250.50 is 187.575 and becomes 187.58; 12.5 percent is 156.3125 and becomes
    // 156.31; 0.0001 percent of 1500 is 0.0015 and becomes 0.
    const Case cases[] = {
        // Each fee rounded to cents, half away from zero.
        {"50", "750 625.25 0 0 0 0 0 0 450 0 0 0 0 16.67"},
        {"30", "450 375.15 0 0 0 0 0 0 270 0 0 0 0 10"},
        {"12.5", "187.5 156.31 0 0 0 0 0 0 112.5 0 0 0 0 4.17"},
        {"15", "225 187.58 0 0 0 0 0 0 135 0 0 0 0 5"},
        {"0.0001", "0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"0", "0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Money> percent = examrates::percentage(QLatin1String(c.typed));
        ASSERT_TRUE(percent);
        EXPECT_EQ(joined(examrates::readerFeesFromRates(db(), "XR", "XR001", *percent)), QLatin1String(c.boxes));
    }
    // A percentage travels as Money, so 5000 cents stand for 50 percent.
    EXPECT_EQ(joined(examrates::readerFeesFromRates(db(), "XR", "NEW", Money::fromCents(5000))), "none");
    // Empty text is no percentage, whereas "0" above is one and gives zeros.
    for (const char *typed : {"", "abc", "1.2.3"})
        EXPECT_FALSE(examrates::percentage(QLatin1String(typed))) << typed;
}
