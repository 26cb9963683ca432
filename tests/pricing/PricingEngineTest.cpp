#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "support/windows/FakePricingPorts.h"
#include "support/windows/RecordingPricingHost.h"
#include "support/MarkupValue.h"

#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

struct Engine
{
    explicit Engine(const PricingVariant &variant, int lines = 1)
        : grid(lines + 1, ChargeLineLayout(variant.layout, {}).cols()), engine(variant, host, grid, ports.ports())
    {
        engine.reset({});
    }
    ChargeLine line(int row) { return ChargeLine(grid, engine.layout(), row); }

    RecordingPricingHost host;
    FakePricingPorts ports;
    MemoryChargeGrid grid;
    PricingEngine engine;
};

} // namespace

TEST(PricingEngine, SpecialHMORatesReplaceThePriceWhileTheDepartmentUsesCompanyRates)
{
    struct Case
    {
        const char *name;
        bool companyRates;
        const char *patient;
        Money rate;
        const char *price, *amount;
    };
    const Case cases[] = {
        {"special rate", true, "1001", Money::fromCents(85000), "850.00", "1700.00"},
        {"rate 0 keeps the price", true, "1001", Money(), "500.00", "0.00"},
        {"no special HMO", true, "2002", Money::fromCents(85000), "500.00", "0.00"},
        {"company rates off", false, "1001", Money::fromCents(85000), "500.00", "0.00"},
        // The number is looked up trimmed.
        {"number with blanks", true, " 1001 ", Money::fromCents(85000), "850.00", "1700.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::resetState();
        core::state().setup.SetupCompanyRates = c.companyRates;
        for (const auto *variant : {&outPatientVariant(), &chargeAccountVariant()}) {
            Engine e(*variant);
            e.ports.specialHMO["1001"] = "PREMIER";
            e.ports.specialRates[{"XR001", "PREMIER"}] = c.rate;
            e.line(1).setText(F::Code, "XR001");
            e.line(1).setText(F::Price, "500.00");
            e.line(1).setText(F::Quantity, "2");
            e.line(1).setText(F::Amount, "0.00");
            e.engine.InitSpecializedRates(c.patient);
            EXPECT_EQ(e.line(1).text(F::Price), c.price);
            EXPECT_EQ(e.line(1).text(F::Amount), c.amount);
        }
    }
}

TEST(PricingEngine, TotalsAddTheColumnsOfEachWindowIntoItsBoxes)
{
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        std::map<TotalBox, QString> totals;
    };
    // Every line: Amount 100.10, reader fee 20, PF fee 30.05, discount 5, net 95.10; one line
    // holds a doctor's name where a number is read, one is empty.
    const Case cases[] = {
        // The in-patient and out-patient totals add a fee only as their saves charge it: no reader
        // or doctor is named on these lines.
        {"in", &inPatientVariant, {{TotalBox::Total, "200.20"}}},
        {"out", &outPatientVariant,
         {{TotalBox::Total, "200.20"}, {TotalBox::Discount, "10.00"}, {TotalBox::NetAmount, "190.20"}}},
        {"assess", &assessmentVariant, {{TotalBox::Gross, "200.20"}}},
        {"account", &chargeAccountVariant, {{TotalBox::Total, "200.20"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Engine e(c.variant(), 3);
        for (const int row : {1, 3}) {
            ChargeLine l = e.line(row);
            l.setText(F::Amount, "100.10");
            l.setText(F::ReaderFee, "20");
            l.setText(F::PFFee, row == 1 ? "30.05" : "DR. SANTOS, ANA");
            l.setText(F::Discount, "5");
            l.setText(F::NetAmount, "95.10");
        }
        e.engine.ComputeTotal();
        EXPECT_EQ(e.host.totals, c.totals);
    }
}

// A line priced in the window brings no net amount of its own (a paid line handed over does): the
// net box reads its amount less its discount, never 0.00 beside what it charges.
TEST(PricingEngine, TheNetOfALineWithoutItsOwnIsItsAmountLessItsDiscount)
{
    Engine e(outPatientVariant(), 3);
    e.line(1).setText(F::Amount, "534.57");
    e.line(2).setText(F::Amount, "100.10");
    e.line(2).setText(F::Discount, "5");
    e.line(3).setText(F::Amount, "100.10");
    e.line(3).setText(F::Discount, "5");
    e.line(3).setText(F::NetAmount, "80.00");
    e.engine.ComputeTotal();
    EXPECT_EQ(e.host.totals[TotalBox::Total], "734.77");
    EXPECT_EQ(e.host.totals[TotalBox::NetAmount], "709.67");   // 534.57 + 95.10 + 80.00
    EXPECT_EQ(e.host.totals[TotalBox::Discount], "10.00");
}

TEST(PricingEngine, TotalOfManyLinesIsExactAndAnEmptyGridIsZero)
{
    Engine empty(inPatientVariant());
    empty.engine.ComputeTotal();
    EXPECT_EQ(empty.host.total(), "0.00");

    // 0.10 ten thousand times: a binary double would drift below 1000.00.
    Engine e(inPatientVariant(), 10000);
    for (int row = 1; row <= 10000; ++row)
        e.line(row).setText(F::Amount, "0.10");
    e.engine.ComputeTotal();
    EXPECT_EQ(e.host.total(), "1000.00");
}

TEST(PricingEngine, OutPatientLoadedRequestIsPricedWithSpecialRatesThenSurcharges)
{
    core::resetState();
    core::state().setup.SetupCompanyRates = true;
    Engine e(outPatientVariant());
    e.ports.specialHMO["1001"] = "PREMIER";
    e.ports.specialRates[{"XR001", "PREMIER"}] = Money::fromCents(85000);
    e.line(1).setText(F::Code, "XR001");
    e.line(1).setText(F::Price, "500.00");
    e.line(1).setText(F::Quantity, "2");
    e.engine.settings().Stat = {markupValue(100), "+"};
    e.host.tick(Box::Stat);
    e.engine.InitSpecializedRates("1001");
    e.engine.EvaluatedblAmount();
    EXPECT_EQ(e.line(1).text(F::Amount), "1900.00");
    EXPECT_EQ(e.host.total(), "1900.00");
}

// A line priced as it changes: its amount from its price, quantity and the conditions in force,
// whatever text its Amount cell was left with; a line whose amount is the user's (Can Edit "Y",
// no price) or that has no quantity keeps its cell. The total follows.
TEST(PricingEngine, ALineIsPricedFromPriceQuantityAndConditions)
{
    struct Case
    {
        const char *name;
        const char *price, *quantity, *canEdit, *leftAmount;
        bool stat;
        const char *saved;
    };
    const Case cases[] = {
        {"an amount left from a refused quantity", "520.00", "1", "N", "2600000000.00", false, "520.00"},
        {"the quantity", "520.00", "3", "N", "520.00", false, "1560.00"},
        {"STAT in force", "520.00", "1", "N", "520.00", true, "720.00"},
        {"an amount the user types", "520.00", "1", "Y", "800.00", false, "800.00"},
        {"a fee typed as the amount", "", "1", "N", "300.00", false, "300.00"},
        {"no quantity", "520.00", "", "N", "0.00", false, "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::resetState();
        Engine e(inPatientVariant());
        e.engine.settings().Stat = {markupValue(200), "+"};
        e.host.tick(Box::Stat, c.stat);
        e.line(1).setText(F::Department, "XR");
        e.line(1).setText(F::Code, "XR001");
        e.line(1).setText(F::Price, c.price);
        e.line(1).setText(F::Quantity, c.quantity);
        e.line(1).setText(F::CanEdit, c.canEdit);
        e.line(1).setText(F::Amount, c.leftAmount);
        e.engine.priceLine(1);
        EXPECT_EQ(e.line(1).text(F::Amount), c.saved);
        EXPECT_EQ(e.host.total(TotalBox::Total), c.saved);
    }
}
