/*
 * Checks how a window's surcharges turn a line's Price and Quantity into its Amount, for the four
 * window variants. Priced builds an engine over an in-memory grid, with the boxes ticked and the
 * settings in place; add() puts lines in, and InitMarkUps or recomputeAll prices them. Results are
 * read back from the grid cells, the total boxes and the host's message list. The last test stands
 * apart and checks how typed quantities are read.
 */
#include "pricing/CellText.h"
#include "pricing/ChargeLine.h"
#include "pricing/MarkupCalculator.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "support/windows/RecordingPricingHost.h"
#include "support/MarkupValue.h"

#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

// The default line is 1 x 1000.00, so a surcharge can be read straight off the Amount and a case
// names just the fields it changes. In the cases, location "L1" makes a supply line, department
// "MD" a doctor line, and statFlag "Y" a STAT line without the box.
struct Line
{
    QString price = "1000.00";
    QString quantity = "1";
    QString department = "XR";
    QString location;
    QString statFlag;
    QString code = "XR001";
};

struct Case
{
    const char *name;
    const PricingVariant &(*variant)();
    // HighestMarkUpLimit replaces the sum of the surcharges when two conditions count together; it
    // is not a ceiling. Out-patient STAT 100 and ER 150 make 250, yet a limit of 300 gives
    // 1300.00.
    MarkupSettings settings;
    const char *ticked;        // S STAT, E ER Patient, H Holiday, P Portable, B beyond regular hours
    Line line;
    const char *amount;
    // Counted for a single InitMarkUps call. An unknown operator adds nothing to the amount, but
    // is reported once or twice depending on the window and on what else is ticked.
    int messages = 0;
    // Further cells to check, for effects that the Amount does not show, such as the RequestType
    // "+ 200" on a line whose Amount stays at 1000.00.
    std::vector<std::pair<F, const char *>> cells = {};
};

// These are pointers to the variant functions, not variants, so the table can hold them and the
// test calls c.variant() when it needs one.
const auto In = &inPatientVariant;
const auto Out = &outPatientVariant;
const auto Assess = &assessmentVariant;
const auto Account = &chargeAccountVariant;

// Turns letters into exemption flags; their order in the argument does not matter. The returned
// values are positional, in the order STAT, Portable, beyond hours, ER, Holiday. That must match
// the members of Exemptions and differs from the order in which the ticked letters are listed.
Exemptions exempt(const char *letters)
{
    const QString l = QString::fromLatin1(letters);
    return {l.contains('S'), l.contains('P'), l.contains('B'), l.contains('E'), l.contains('H')};
}

// One engine over a grid of the variant's layout, with the boxes ticked as the letters say.
struct Priced
{
    // Two rows leave row 1 ready for the first line. The column count comes from the variant's own
    // layout, the same one the engine is given.
    Priced(const PricingVariant &variant, const MarkupSettings &settings, const char *ticked)
        : grid(2, ChargeLineLayout(variant.layout, {}).cols()), engine(variant, host, grid)
    {
        const QString t = QString::fromLatin1(ticked);
        host.tick(Box::Stat, t.contains('S'));
        host.tick(Box::ERPatient, t.contains('E'));
        host.tick(Box::Holiday, t.contains('H'));
        host.tick(Box::Portable, t.contains('P'));
        // The settings and the beyond-hours flag are written after reset({}), so the values from
        // the case are the last ones set before pricing.
        engine.reset({});
        engine.settings() = settings;
        // Beyond regular hours is a flag on the engine and not a box of the window, so B is
        // handled apart from the other letters.
        engine.BeyondRegHrsActive = t.contains('B');
    }
    ChargeLine line(int row) { return ChargeLine(grid, engine.layout(), row); }
    void add(const Line &l)
    {
        // Row 1 exists from the start, so the first call fills it and later calls append. rows() -
        // 1 is thus row 1 at first, then 2, 3 and so on.
        if (added++ > 0)
            grid.appendLine();
        ChargeLine c = line(grid.rows() - 1);
        c.setText(F::Department, l.department);
        c.setText(F::Code, l.code);
        c.setText(F::Price, l.price);
        c.setText(F::Quantity, l.quantity);
        c.setText(F::Location, l.location);
        c.setText(F::StatFlag, l.statFlag);
    }

    // The host and the grid must stand before the engine: members are built in the order they are
    // declared, and the engine is handed both.
    RecordingPricingHost host;
    MemoryChargeGrid grid;
    int added = 0;
    PricingEngine engine;
};

} // namespace

// The same settings price differently by window. For 2 x 1000.00 with STAT +200, the in-patient
// window adds 200 once, 2200.00, and the out-patient window once per unit, 2400.00. ER +150 alone
// leaves both of these at 1000.00 but takes a charge-account line to 1150.00. Portable +300
// becomes the whole price, 300.00, except in the charge-account window, which adds it: 1300.00.
TEST(MarkupCalculator, PricesALineWithTheSurchargesOfItsWindow)
{
    // An exempt surcharge is added on top of the limit. In-patient STAT 200 and exempt ER 100
    // under a limit of 250 give 1000 + 250 + 100 = 1350.00. In the other windows an exempt
    // surcharge does not help to bring the limit in: out-patient STAT 100 and exempt ER 150 under
    // a limit of 300 give 1250.00. Charge-account "/" divides the price, then multiplies by the
    // quantity: 1800 + 2 x 900 / 3 = 2400.00. Assessment STAT *0.5 with Portable +20 gives 20 + 2
    // x 120 x 0.5 = 140.00.
    const Case cases[] = {
        // The in-patient window's worked examples.
        {"in STAT +200", In, {.Stat = {markupValue(200), "+"}}, "S", {}, "1200.00", 0, {{F::RequestType, "+ 200"}}},
        {"in STAT +200 q2", In, {.Stat = {markupValue(200), "+"}}, "S", {.quantity = "2"}, "2200.00"},
        {"out STAT +200 q2: the surcharge x quantity", Out, {.Stat = {markupValue(200), "+"}}, "S", {.quantity = "2"}, "2400.00"},
        {"in portable *0.5", In, {.Portable = {markupValue(0.5), "*"}}, "P", {}, "1500.00"},
        {"in portable +300 is the portable price", In, {.Portable = {markupValue(300), "+"}}, "P", {}, "300.00"},
        {"out portable +300", Out, {.Portable = {markupValue(300), "+"}}, "P", {}, "300.00"},
        {"assess portable +300", Assess, {.Portable = {markupValue(300), "+"}}, "P", {}, "300.00"},
        {"account portable +300 adds", Account, {.Portable = {markupValue(300), "+"}}, "P", {}, "1300.00"},
        {"in STAT+ER under the limit", In, {.HighestMarkUpLimit = {markupValue(250), "+"}, .Stat = {markupValue(200), "+"}, .ERPatient = {markupValue(100), "+"}},
         "SE", {}, "1250.00"},
        {"in STAT+ER, ER exempt", In,
         {.HighestMarkUpLimit = {markupValue(250), "+"}, .Stat = {markupValue(200), "+"}, .ERPatient = {markupValue(100), "+"}, .exempt = exempt("E")}, "SE", {},
         "1350.00"},
        {"in STAT+ER, no limit", In, {.Stat = {markupValue(200), "+"}, .ERPatient = {markupValue(100), "+"}}, "SE", {}, "1300.00"},
        {"in ER alone stays out", In, {.ERPatient = {markupValue(150), "+"}}, "E", {}, "1000.00"},
        {"out ER alone stays out", Out, {.ERPatient = {markupValue(150), "+"}}, "E", {}, "1000.00"},
        {"account ER alone adds", Account, {.ERPatient = {markupValue(150), "+"}}, "E", {}, "1150.00"},
        {"in holiday+beyond under the limit", In,
         {.HighestMarkUpLimit = {markupValue(250), "+"}, .BeyondRegHrsMarkUp = {markupValue(50), "+"}, .Holiday = {markupValue(100), "+"}}, "HB", {}, "1250.00"},
        {"in holiday+beyond, no limit", In, {.BeyondRegHrsMarkUp = {markupValue(50), "+"}, .Holiday = {markupValue(100), "+"}}, "HB", {},
         "1000.00"},
        // A line typed "Stat" with the box clear: computed, not added, and it stays a STAT line.
        {"in STAT line flag", In, {.Stat = {markupValue(200), "+"}}, "", {.statFlag = "Y"}, "1000.00", 0,
         {{F::RequestType, "+ 200"}}},
        {"in STAT 0 writes Routine", In, {}, "S", {}, "1000.00", 0, {{F::RequestType, "Routine"}}},
        {"in STAT *.25 type", In, {.Stat = {markupValue(0.25), "*"}}, "S", {}, "1250.00", 0, {{F::RequestType, "* .25"}}},
        {"in unknown operator: once, type still written", In, {.Stat = {markupValue(200), "x"}}, "S", {}, "1000.00", 1,
         {{F::StatMarkup, "0.00"}, {F::RequestType, "x 200"}}},
        {"in supply line keeps its surcharges", In, {.Stat = {markupValue(200), "+"}}, "S", {.location = "L1"}, "1000.00", 0,
         {{F::StatMarkup, "200"}}},
        {"in doctor line", In, {.Stat = {markupValue(200), "+"}}, "S", {.department = "MD"}, "1000.00"},
        // A zero value computes nothing, yet its ticked box counts towards the limit.
        {"in zero holiday counts", In, {.HighestMarkUpLimit = {markupValue(250), "+"}, .Stat = {markupValue(200), "+"}}, "SH", {}, "1250.00"},
        // An exempt "*" portable under the limit adds its surcharge, not the whole portable price.
        {"in exempt * portable under the limit", In,
         {.HighestMarkUpLimit = {markupValue(250), "+"}, .Stat = {markupValue(200), "+"}, .Portable = {markupValue(0.5), "*"}, .exempt = exempt("P")}, "SP", {},
         "1750.00"},
        {"out exempt * portable under the limit", Out,
         {.HighestMarkUpLimit = {markupValue(250), "+"}, .Stat = {markupValue(200), "+"}, .Portable = {markupValue(0.5), "*"}, .ERPatient = {markupValue(100), "+"},
          .exempt = exempt("P")},
         "SEP", {}, "1750.00"},

        // The out-patient window's worked examples.
        {"out STAT +100 p500 q2", Out, {.Stat = {markupValue(100), "+"}}, "S", {.price = "500.00", .quantity = "2"}, "1200.00"},
        {"out portable *0.5 q2: no quantity", Out, {.Portable = {markupValue(0.5), "*"}}, "P", {.quantity = "2"}, "1500.00"},
        {"out portable exempt, not ticked", Out, {.Stat = {markupValue(100), "+"}, .Portable = {markupValue(0.5), "*"}, .exempt = exempt("P")},
         "S", {}, "1100.00", 0, {{F::PortablePrice, "0.00"}}},
        {"out STAT+ER limit 300", Out, {.HighestMarkUpLimit = {markupValue(300), "+"}, .Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(150), "+"}},
         "SE", {}, "1300.00"},
        {"out STAT+ER, ER exempt", Out,
         {.HighestMarkUpLimit = {markupValue(300), "+"}, .Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(150), "+"}, .exempt = exempt("E")}, "SE", {},
         "1250.00"},
        {"out STAT+ER no limit", Out, {.Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(150), "+"}}, "SE", {}, "1250.00"},
        // Computed in STAT's block and again as a single: the message twice.
        {"out unknown operator twice", Out, {.Stat = {markupValue(100), "x"}, .ERPatient = {markupValue(150), "+"}}, "SE", {}, "1150.00", 2},
        {"out unknown operator once alone", Out, {.Stat = {markupValue(100), "x"}}, "S", {}, "1000.00", 1},
        {"out supply line", Out, {.Stat = {markupValue(100), "+"}}, "S", {.location = "L1"}, "1000.00", 0, {{F::StatMarkup, "100"}}},
        {"out STAT line flag counts", Out, {.Stat = {markupValue(100), "+"}}, "", {.statFlag = "Y"}, "1000.00"},
        {"out doctor line under Portable", Out, {.Portable = {markupValue(0.5), "*"}}, "P",
         {.price = "100.00", .quantity = "2", .department = "MD"}, "200.00", 0, {{F::Price, "100.00"}}},

        // The assessment window's worked examples.
        {"assess STAT+ER no limit", Assess, {.Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(50), "+"}}, "SE", {}, "1150.00"},
        {"assess STAT+ER limit", Assess, {.HighestMarkUpLimit = {markupValue(300), "+"}, .Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(50), "+"}},
         "SE", {}, "1300.00"},
        {"assess STAT+ER, ER exempt", Assess,
         {.HighestMarkUpLimit = {markupValue(300), "+"}, .Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(50), "+"}, .exempt = exempt("E")}, "SE", {},
         "1150.00"},
        {"assess limit + exempt holiday", Assess,
         {.HighestMarkUpLimit = {markupValue(300), "+"}, .Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(50), "+"}, .Holiday = {markupValue(20), "+"},
          .exempt = exempt("H")},
         "SEH", {}, "1320.00"},
        // A ticked box whose surcharge is 0 still brings in the limit.
        {"assess zero holiday counts", Assess, {.HighestMarkUpLimit = {markupValue(250), "+"}, .Stat = {markupValue(200), "+"}}, "SH", {},
         "1250.00"},
        {"assess beyond alone adds nothing", Assess, {.BeyondRegHrsMarkUp = {markupValue(100), "+"}}, "B", {}, "1000.00"},
        {"assess ER alone adds", Assess, {.ERPatient = {markupValue(50), "+"}}, "E", {}, "1050.00"},
        {"assess portable *0.5 q2", Assess, {.Portable = {markupValue(0.5), "*"}}, "P", {.quantity = "2"}, "1500.00"},
        {"assess STAT *0.5 p100 q2", Assess, {.Stat = {markupValue(0.5), "*"}}, "S", {.price = "100.00", .quantity = "2"}, "300.00"},
        {"assess STAT +50 q3", Assess, {.Stat = {markupValue(50), "+"}}, "S", {.price = "100.00", .quantity = "3"}, "450.00"},
        {"assess STAT -50", Assess, {.Stat = {markupValue(50), "-"}}, "S", {}, "950.00"},
        // "*" while Portable is ticked: q x (p + PMarkUp) x v, the quantity once.
        {"assess STAT * with Portable", Assess, {.Stat = {markupValue(0.5), "*"}, .Portable = {markupValue(20), "+"}}, "SP",
         {.price = "100.00", .quantity = "2"}, "140.00"},
        {"assess supply line", Assess, {.Stat = {markupValue(100), "+"}}, "S", {.location = "L1"}, "1000.00"},
        {"assess doctor line under Portable", Assess, {.Portable = {markupValue(0.5), "*"}}, "P",
         {.price = "100.00", .quantity = "2", .department = "MD"}, "200.00", 0, {{F::Price, "100.00"}}},
        {"assess unknown operator twice", Assess, {.Stat = {markupValue(100), "x"}, .ERPatient = {markupValue(50), "+"}}, "SE", {}, "1050.00", 2},

        // The charge-account window's worked examples.
        {"account STAT +50 p100 q2", Account, {.Stat = {markupValue(50), "+"}}, "S", {.price = "100.00", .quantity = "2"}, "300.00"},
        {"account STAT *0.5 p500 q3", Account, {.Stat = {markupValue(0.5), "*"}}, "S", {.price = "500.00", .quantity = "3"},
         "2250.00"},
        {"account holiday /3 p900 q2", Account, {.Holiday = {markupValue(3), "/"}}, "H", {.price = "900.00", .quantity = "2"},
         "2400.00"},
        {"account ER -100", Account, {.ERPatient = {markupValue(100), "-"}}, "E", {}, "900.00"},
        {"account STAT+portable limit", Account,
         {.HighestMarkUpLimit = {markupValue(150), "+"}, .Stat = {markupValue(50), "+"}, .Portable = {markupValue(0.2), "*"}}, "SP", {}, "1150.00"},
        {"account portable exempt", Account,
         {.HighestMarkUpLimit = {markupValue(150), "+"}, .Stat = {markupValue(50), "+"}, .Portable = {markupValue(0.2), "*"}, .exempt = exempt("P")}, "SP", {},
         "1250.00"},
        {"account limit + exempt holiday", Account,
         {.HighestMarkUpLimit = {markupValue(60), "+"}, .Stat = {markupValue(50), "+"}, .ERPatient = {markupValue(30), "+"}, .Holiday = {markupValue(20), "+"},
          .exempt = exempt("H")},
         "SEH", {}, "1080.00"},
        {"account STAT+ER no limit", Account, {.Stat = {markupValue(50), "+"}, .ERPatient = {markupValue(30), "+"}}, "SE", {}, "1080.00"},
        {"account zero holiday counts", Account, {.HighestMarkUpLimit = {markupValue(150), "+"}, .Stat = {markupValue(50), "+"}}, "SH", {},
         "1150.00"},
        {"account exempt line-flag STAT under a limit", Account,
         {.HighestMarkUpLimit = {markupValue(60), "+"}, .Stat = {markupValue(50), "+"}, .ERPatient = {markupValue(30), "+"}, .Holiday = {markupValue(20), "+"},
          .exempt = exempt("S")},
         "EH", {.statFlag = "Y"}, "1060.00"},
        {"account exempt line-flag STAT, no limit", Account, {.Stat = {markupValue(50), "+"}, .exempt = exempt("S")}, "",
         {.statFlag = "Y"}, "1050.00"},
        {"account unknown operator twice", Account,
         {.HighestMarkUpLimit = {markupValue(150), "+"}, .Stat = {markupValue(50), "x"}, .Portable = {markupValue(0.2), "*"}}, "SP", {}, "1150.00", 2},
        {"account supply line folded too", Account, {.Stat = {markupValue(50), "+"}}, "S", {.location = "L1"}, "1050.00"},
        {"account doctor line takes portable", Account, {.Portable = {markupValue(0.5), "*"}}, "P", {.department = "MD"},
         "1500.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own host, grid and engine, so messages and cells from an earlier case
        // cannot reach it.
        Priced p(c.variant(), c.settings, c.ticked);
        p.add(c.line);
        p.engine.InitMarkUps(1);
        EXPECT_EQ(p.line(1).text(F::Amount), c.amount);
        // Read before the second InitMarkUps below, which would report an unknown operator again
        // and raise the count.
        EXPECT_EQ(p.host.messages.size(), c.messages);
        for (const auto &[field, text] : c.cells)
            EXPECT_EQ(p.line(1).text(field), text) << int(field);
        // A recomputation starts again from Price x Quantity: a second one changes nothing.
        p.engine.InitMarkUps(1);
        EXPECT_EQ(p.line(1).text(F::Amount), c.amount);
        // Surcharges go into Amount and leave Price as typed. If they were written back to Price,
        // the second pass would add them again and turn 1200.00 into 1400.00.
        EXPECT_EQ(p.line(1).text(F::Price), c.line.price);
    }
}

// Puts a line without a code between two priced ones. In each window the priced lines come to 200
// + 150 = 350.00 and 300 + 150 = 450.00, which makes the total of 800.00.
TEST(MarkupCalculator, FoldedLinesKeepNoSurchargeAndTheTotalFollows)
{
    struct Row
    {
        const char *name;
        const PricingVariant &(*variant)();
        // The assessment shows this sum in its Gross box, the other three windows in Total.
        TotalBox box;
    };
    const Row rows[] = {{"in", In, TotalBox::Total}, {"out", Out, TotalBox::Total},
                        {"assess", Assess, TotalBox::Gross}, {"account", Account, TotalBox::Total}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Priced p(r.variant(), {.Stat = {markupValue(100), "+"}, .ERPatient = {markupValue(50), "+"}}, "SE");
        p.add({.price = "200.00"});
        // Without a code the line is skipped: it has the default price of 1000.00, yet its Amount
        // stays empty and the total does not grow.
        p.add({.code = ""});
        p.add({.price = "300.00"});
        p.engine.recomputeAll();
        // Once a surcharge has gone into Amount its cell reads 0.00, so it cannot be counted a
        // second time. In-patient and out-patient supply lines are not folded and keep their
        // StatMarkup, as the cases above show.
        for (const F field : {F::StatMarkup, F::ERMarkup, F::LimitMarkup, F::PortablePrice})
            EXPECT_EQ(p.line(1).text(field), "0.00");
        EXPECT_EQ(p.line(2).text(F::Amount), "");
        // Each priced line carries STAT 100 and ER 50 in every window.
        EXPECT_EQ(p.host.total(r.box), "800.00");
    }
}

TEST(MarkupCalculator, AssessmentLineWithoutAPriceReadsZeroAndThePassGoesOn)
{
    Priced p(assessmentVariant(), {.Stat = {markupValue(100), "+"}}, "S");
    p.add({.price = "200.00"});
    p.add({.price = ""});
    p.add({.price = "300.00", .quantity = ""});
    p.add({.price = "400.00"});
    // In this window a single call with 1 prices all four lines.
    p.engine.InitMarkUps(1);
    EXPECT_EQ(p.line(1).text(F::Amount), "300.00");
    // The empty price counts as 0 and the quantity is 1, so the STAT surcharge alone remains: 0 +
    // 100.
    EXPECT_EQ(p.line(2).text(F::Amount), "100.00");
    // An empty quantity counts as 0, and this window multiplies the "+" surcharge by the quantity,
    // so both parts vanish: 0 x 300 + 0 x 100.
    EXPECT_EQ(p.line(3).text(F::Amount), "0.00");
    EXPECT_EQ(p.line(4).text(F::Amount), "500.00");
    // The total includes the line without a price: 300 + 100 + 0 + 500.
    EXPECT_EQ(p.host.total(TotalBox::Gross), "900.00");
}

TEST(MarkupCalculator, UnknownOperatorShowsOncePerLineAndRecomputation)
{
    // The in-patient box action prices each line in turn: one message per priced line.
    Priced p(inPatientVariant(), {.Stat = {markupValue(200), "?"}}, "S");
    p.add({});
    // This line has no code, so it brings no message: three lines, but two messages.
    p.add({.code = ""});
    p.add({});
    p.engine.recomputeAll();
    // Comparing the whole list also catches an extra message or a different text; QStringList(2,
    // text) holds the text twice.
    EXPECT_EQ(p.host.messages,
              QStringList(2, MarkupCalculator::UnknownOperatorMessage));
}

// A quantity cell reads as the bounds and the stock writer read the text: a clerk's grouping or
// blanks never make 1,000 into 1; other text keeps the leading-number reading the grids had.
TEST(CellText, TypedQuantityReadsAsTheBoundsReadIt)
{
    const struct
    {
        // Commas count as grouping when they part off three digits, so "12,345" is 12345. "1,50"
        // is not grouped that way; its reading stops at the comma and gives 1.
        const char *typed;
        // Quantities are held as Money, so 2.5 is written as 250 cents and is compared without
        // floating-point rounding.
        qint64 cents;
    } cases[] = {
        {"3", 300}, {" 3 ", 300}, {"1,000", 100000}, {"12,345", 1234500}, {"", 0}, {"2.5", 250}, {"1,50", 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cell::quantity(QString::fromUtf8(c.typed)), Money::fromCents(c.cents)) << c.typed;
}
