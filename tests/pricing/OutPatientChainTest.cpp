/*
 * Checks how the out-patient window prices one charge line, from the typed code to the finished
 * grid row. A Chain holds the engine with its fakes and a line on row 1, a case then adds what is
 * special about the visit, and price() runs ValidateExams. The results are read back as text from
 * the grid, as messages from the host and as flags from the engine and core::state(). Building a
 * Chain resets that global state, so settings have to be made after it is built.
 */
#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "support/FakeCodeSearch.h"
#include "support/RecordRates.h"
#include "support/windows/FakePricingPorts.h"
#include "support/windows/RecordingPricingHost.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

using namespace pricing;
using F = ChargeField;
using K = Searchlet::clsCodeSearch;

namespace {

const char *const Visit = "24301OP";

// An out-patient grid of the X-ray department for the visit 24301OP (typed with a trailing
// blank): the X-ray exam X1 "CHEST PA" (record rates 1000 up: RateB 1100, RateF 1500, RateH
// 1700; HMO list 5000 up), contrast K1 of department C2 in the other-revenue catalogue (rates
// 200 up), the ultrasound exam U1 and the MRI department's item M1 (rates 3000 up).
struct Chain
{
    // The declaration order matters: the engine's initializer calls withSearch(), which uses ports
    // and search, and the line needs the engine's layout. Moving the engine above its fakes would
    // use them before they are built.
    RecordingPricingHost host;
    FakeCodeSearch search;
    FakePricingPorts ports;
    MemoryChargeGrid grid{3, ChargeLineLayout(outPatientVariant().layout, {}).cols()};
    PricingEngine engine{outPatientVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};

    // Takes the fake ports as they are and replaces just the code search. The pointer leads to
    // this Chain's own member, so it is valid as long as the Chain lives.
    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    // The current department and the line's department are separate, since a line may carry an
    // item of another department. The line's department goes both into the hand-over state and
    // into the row's Department column.
    Chain(const QString &current = "XR", const QString &form = "XRAY", const QString &department = "XR")
    {
        core::resetState();
        core::State &s = core::state();
        s.department.CurrentRevenueID = current;
        s.department.CurrentDepartmentForm = form;
        s.handover.LineRevenueID = department;
        s.hospital.SiteCode = "MNL";
        // The ports know the visit without the blank. The HMO, ER and sponsored cases therefore
        // work only if the engine trims the number before it looks the visit up.
        host.admission = QString(Visit) + " ";
        // An answer is keyed by the kind of search and the code, and its function writes the
        // search's record. A code without an entry, such as X9, is an unknown code.
        search.answers[{K::XRayExams, "X1"}] = {true, false, [](FakeCodeSearch &f) {
            fillRates(f.XRayExamRecord, 1000);
            f.XRayExamRecord.ResultCode = "X1";
            f.XRayExamRecord.XRAYExam = "CHEST PA";
            f.XRayExamRecord.Classification = "B";
        }};
        search.answers[{K::UltraSoundExams, "U1"}] = {true, false, [](FakeCodeSearch &f) {
            fillRates(f.UltraSoundRecord, 1000);
            f.UltraSoundRecord.ResultCode = "U1";
            f.UltraSoundRecord.ULTRAExam = "WHOLE ABDOMEN";
        }};
        search.answers[{K::OtherRevenueItems, "K1"}] = {true, false, [](FakeCodeSearch &f) {
            fillRates(f.OtherRevenueRecord, 200);
            f.OtherRevenueRecord.ResultCode = "K1";
            f.OtherRevenueRecord.otherrevenue = "CONTRAST";
        }};
        search.answers[{K::OtherRevenueItems, "M1"}] = {true, false, [](FakeCodeSearch &f) {
            fillRates(f.OtherRevenueRecord, 3000);
            f.OtherRevenueRecord.ResultCode = "M1";
            f.OtherRevenueRecord.otherrevenue = "MRI BRAIN";
        }};
        RateRow listed;
        // The list has HMORateA to HMORateO, 100 apart: i = 0 gives HMORateA 5000 and i = 8 gives
        // HMORateI 5800.
        for (int i = 0; i < 15; ++i)
            listed.insert(QStringLiteral("HMORate") + QChar('A' + i), QString::number(5000 + 100 * i));
        ports.priceList[{"XR", "X1"}] = listed;
        // The plain reader's fee, 300.00, differs from the class A fee, 250.00, so a test can tell
        // which one was written.
        ports.readerFees["X1"] = Money::fromCents(30000);
        ports.classReaderFees[{"X1", "A"}] = Money::fromCents(25000);
        ports.pfFees["X1"] = Money::fromCents(10000);
        line.setText(F::Department, department);
        grid.setCurrent(1, 2);
    }

    // Does what typing a code does: the code goes into the row first and is then validated. The
    // engine gets a local copy, so the caller's string stays unchanged. The result tells whether
    // the line was accepted.
    bool price(const QString &code)
    {
        line.setText(F::Code, code);
        QString criteria = code;
        return engine.ValidateExams(criteria);
    }
    // Makes the visit an HMO visit and sets the company mode, which decides where its rate comes
    // from: RateH for "1", the price list for "5", the ports' HMO rates for "4".
    void hmo(const char *mode)
    {
        ports.hmoClass[Visit] = "P";
        core::state().setup.SetupCompany = mode;
    }
    // Puts the visit at the ER. The two settings are independent, and with both on RateB wins over
    // rate I.
    void er(bool allowRateI, bool rateB)
    {
        ports.er << Visit;
        core::state().setup.SetupAllowERRate = allowRateI;
        core::state().setup.SetupEROut = rateB;
    }
    // The amount needs the RIS setting and a nursing request on the host. It is given for X1 and
    // K1 alike, so that own and foreign items can be compared.
    void nurse(int cents)
    {
        core::state().ris.RisUseNurseRequestAmount = "1";
        host.NursingRequest = true;
        ports.nurseAmounts["X1"] = ports.nurseAmounts["K1"] = Money::fromCents(cents);
    }
    // Ties the visit to a special HMO and gives that HMO the same rate for X1 and K1. A rate of 0
    // counts as no rate and leaves the price alone.
    void special(int cents)
    {
        core::state().setup.SetupCompanyRates = true;
        ports.specialHMO[Visit] = "ZENITH";
        ports.specialRates[{"X1", "ZENITH"}] = ports.specialRates[{"K1", "ZENITH"}] = Money::fromCents(cents);
    }
};

// The first three members go to Chain's constructor and the code goes to price().
struct Where
{
    const char *current, *form, *department, *code;
};
const Where XRay{"XR", "XRAY", "XR", "X1"};
const Where Contrast{"XR", "XRAY", "C2", "K1"};     // the other-revenue path of the X-ray block
const Where Mri{"MR", "MRI", "MR", "M1"};           // the other-revenue block's own item

} // namespace

// The unit price of each kind of visit: the base price's first applying rule, the special HMO,
// ER and sponsored overrides, the nurse's amount and the company mode 4 rate at the end.
TEST(OutPatientChain, PriceOfEachKindOfVisit)
{
    struct Case
    {
        const char *name;
        Where where;
        // Runs on the finished Chain just before pricing, so it can change global settings, ports
        // or search answers without the constructor undoing it.
        std::function<void(Chain &)> given;
        const char *price;
        const char *classification;
    };
    // Most expected prices follow from the base and the rate letter. For X1 with base 1000, RateA
    // is 1000.00, RateB 1100.00, RateF 1500.00 and RateH 1700.00; for K1 with base 200, RateB is
    // 300.00 and RateH 900.00.
    const Case cases[] = {
        {"a cash visit: RateA and the record's class", XRay, [](Chain &) {}, "1000.00", "B"},
        {"an empty class reads A", XRay,
         [](Chain &c) { c.search.answers[{K::XRayExams, "X1"}].fill = [](FakeCodeSearch &f) {
             // The same record as the Chain's, but without a Classification.
             fillRates(f.XRayExamRecord, 1000);
             f.XRayExamRecord.ResultCode = "X1";
             f.XRayExamRecord.XRAYExam = "CHEST PA";
         }; },
         "1000.00", "A"},
        {"an HMO visit: RateH", XRay, [](Chain &c) { c.hmo("1"); }, "1700.00", "B"},
        {"HMO mode 5: the list's HMORateA", XRay, [](Chain &c) { c.hmo("5"); }, "5000.00", "B"},
        {"HMO mode 5 at the ER: HMORateI", XRay,
         [](Chain &c) {
             c.hmo("5");
             c.er(true, false);
         },
         "5800.00", "B"},
        {"ER with the rate I setting, to cents", XRay,
         [](Chain &c) {
             c.er(true, false);
             // Raw money has four decimals: 12345670 is 1234.5670, which the line has to show
             // rounded as 1234.57.
             c.ports.examRatesI["X1"] = Money::fromRaw(12345670);
         },
         "1234.57", "B"},
        {"ER with rate I and the ER out setting: RateB", XRay,
         [](Chain &c) {
             c.er(true, true);
             c.ports.examRatesI["X1"] = Money::fromCents(123400);
         },
         "1100.00", "B"},
        {"ER without either setting: RateA", XRay, [](Chain &c) { c.er(false, false); }, "1000.00", "B"},
        {"business class AA at ZERBU: RateH", XRay,
         [](Chain &c) {
             core::state().hospital.SiteCode = "ZERBU";
             c.ports.businessClasses[Visit] = "AA";
         },
         "1700.00", "B"},
        {"business class AA elsewhere: RateA", XRay, [](Chain &c) { c.ports.businessClasses[Visit] = "AA"; },
         "1000.00", "B"},
        {"the nurse's amount of a ward request", XRay, [](Chain &c) { c.nurse(45000); }, "450.00", "B"},
        {"a special HMO rate replaces the nurse's amount of an own exam", XRay,
         [](Chain &c) {
             // For the department's own exam the special rate is applied after the nurse's amount,
             // so 777.00 replaces 450.00.
             c.nurse(45000);
             c.special(77700);
         },
         "777.00", "B"},
        {"a special HMO rate of 0 changes nothing", XRay, [](Chain &c) { c.special(0); }, "1000.00", "B"},
        {"sponsored: RateF", XRay,
         [](Chain &c) {
             core::state().setup.SetupVelmoraOut = true;
             c.ports.sponsored << Visit;
         },
         "1500.00", "B"},
        {"HMO mode 4 replaces every other rate", XRay,
         [](Chain &c) {
             c.hmo("4");
             // Both overrides are set as well, at 450.00 and 777.00, and the mode 4 rate of 666.00
             // still ends up on the line.
             c.nurse(45000);
             c.special(77700);
             c.ports.hmoRates[{"X1", "A"}] = Money::fromCents(66600);
         },
         "666.00", "B"},
        {"HMO mode 4 at ZUB changes nothing", XRay,
         [](Chain &c) {
             // At this site the mode 4 rate is passed over although the ports have one, and the
             // visit gets the ordinary HMO price, RateH.
             core::state().hospital.SiteCode = "ZUB";
             c.hmo("4");
             c.ports.hmoRates[{"X1", "A"}] = Money::fromCents(66600);
         },
         "1700.00", "B"},
        {"another department's item: RateA, no class", Contrast, [](Chain &) {}, "200.00", ""},
        {"another department's item for an HMO visit: RateH", Contrast, [](Chain &c) { c.hmo("5"); }, "900.00", ""},
        // Its ER rate is the catalogue's, not what the X-ray record held from an earlier search.
        {"another department's item at the ER: the item's RateB", Contrast,
         [](Chain &c) {
             c.er(false, true);
             // With these leftovers in the X-ray record, its RateB would be 9100. The expected
             // 300.00 can come only from the catalogue's item.
             fillRates(c.search.XRayExamRecord, 9000);
         },
         "300.00", ""},
        {"another department's item: the nurse's amount comes last", Contrast,
         [](Chain &c) {
             // For another department's item the order is the reverse of an own exam's: ER gives
             // 300.00, the special rate 777.00, and the nurse's 450.00 is what remains.
             c.nurse(45000);
             c.special(77700);
             c.er(false, true);
         },
         "450.00", ""},
        {"the other-revenue block's own item: class A", Mri, [](Chain &) {}, "3000.00", "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.where.current, c.where.form, c.where.department);
        c.given(chain);
        EXPECT_TRUE(chain.price(c.where.code));
        EXPECT_TRUE(chain.host.messages.isEmpty());
        EXPECT_EQ(chain.line.text(F::Code), c.where.code);
        EXPECT_EQ(chain.line.text(F::Price), c.price);
        // No surcharge is applied here and the empty quantity is filled with 1, so the regular
        // price and the amount both equal the price.
        EXPECT_EQ(chain.line.text(F::RegularPrice), c.price);
        EXPECT_EQ(chain.line.text(F::Amount), c.price);
        EXPECT_EQ(chain.line.text(F::Quantity), "1");
        EXPECT_EQ(chain.line.text(F::Classification), c.classification);
    }
}

// The row the chain fills: Can Edit, the fixed rate, the fees, the quantity and the amount.
TEST(OutPatientChain, FillsTheLine)
{
    // Can Edit and the fixed rate are separate results: an ultrasound exam has Can Edit Y without
    // a fixed rate, so one must not be derived from the other.
    struct Case
    {
        const char *name;
        const char *current, *form, *department, *code;
        std::function<void(Chain &)> given;
        const char *price, *quantity, *amount, *canEdit, *fixedRate;
    };
    const Case cases[] = {
        {"an ordinary exam", "XR", "XRAY", "XR", "X1", [](Chain &) {}, "1000.00", "1", "1000.00", "N", "False"},
        {"a quantity of 0 stays, charged as one", "XR", "XRAY", "XR", "X1",
         [](Chain &c) { c.line.setText(F::Quantity, "0"); }, "1000.00", "0", "1000.00", "N", "False"},
        {"a quantity of 2", "XR", "XRAY", "XR", "X1", [](Chain &c) { c.line.setText(F::Quantity, "2"); }, "1000.00",
         "2", "2000.00", "N", "False"},
        {"a fixed rate: Can Edit Y", "XR", "XRAY", "XR", "X1", [](Chain &c) { c.ports.fixedRates << "X1"; },
         "1000.00", "1", "1000.00", "Y", "True"},
        {"every ultrasound exam: Can Edit Y", "US", "ULTRA", "US", "U1", [](Chain &) {}, "1000.00", "1", "1000.00",
         "Y", "False"},
        {"a free item at 0: accepted, Can Edit Y", "XR", "XRAY", "XR", "X1",
         [](Chain &c) {
             // Mode 5 with an empty price list leaves a price of 0. The charge count for X1 is
             // what makes the line acceptable, since the same set-up without it is refused in
             // RefusalsLeaveNothingChargeable.
             c.hmo("5");
             c.ports.priceList.clear();
             c.ports.chargeCounts["X1"] = 3;
         },
         "0.00", "1", "0.00", "Y", "False"},
        // The portable surcharge is the mark-ups'; a new line's Portable column is still empty.
        {"Portable ticked: the regular price", "XR", "XRAY", "XR", "X1",
         [](Chain &c) { c.host.tick(Box::Portable); }, "1000.00", "1", "1000.00", "N", "False"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.current, c.form, c.department);
        c.given(chain);
        EXPECT_TRUE(chain.price(c.code));
        EXPECT_EQ(chain.line.text(F::Price), c.price);
        EXPECT_EQ(chain.line.text(F::Quantity), c.quantity);
        EXPECT_EQ(chain.line.text(F::Amount), c.amount);
        EXPECT_EQ(chain.line.text(F::CanEdit), c.canEdit);
        EXPECT_EQ(chain.line.text(F::FixedRate), c.fixedRate);
        // ColumnLocked is indexed by the layout's column number. The Price column is locked
        // exactly when the row says the rate is fixed, whatever Can Edit holds.
        const bool priceLocked = chain.engine.flags().ColumnLocked.at(std::size_t(chain.engine.layout().column(F::Price)));
        EXPECT_EQ(priceLocked, QLatin1String(c.fixedRate) == QLatin1String("True"));
    }
}

// The reader's fee is the A fee for every visit, the HMO's under company mode 4 too; the
// professional fee likewise; both are written as money.
TEST(OutPatientChain, FeesAreTheAFees)
{
    for (const char *mode : {"", "4"}) {
        SCOPED_TRACE(mode);
        Chain chain;
        // The empty mode stands for a cash visit, so hmo() is not called and the visit gets no HMO
        // class.
        if (*mode) {
            chain.hmo(mode);
            chain.ports.hmoRates[{"X1", "A"}] = Money::fromCents(66600);
        }
        ASSERT_TRUE(chain.price("X1"));
        EXPECT_EQ(chain.line.text(F::ReaderFee), "250.00");
        EXPECT_EQ(chain.line.text(F::PFFee), "100.00");
    }
}

// A line the chain refuses keeps nothing a total or a save could take; an unknown code leaves
// the line alone and asks for the "Invalid Code" message.
TEST(OutPatientChain, RefusalsLeaveNothingChargeable)
{
    struct Case
    {
        const char *name;
        std::function<void(Chain &)> given;
        const char *code;
        QString message;
        bool invalidCode;
    };
    const Case cases[] = {
        {"zero price", [](Chain &c) { c.hmo("5"); c.ports.priceList.clear(); }, "X1",
         "Cannot process Zero Amount. Contact IT department for details.", false},
        {"the exam on another line", [](Chain &c) {
             // A second row with the same department and code makes X1 a duplicate when row 1 is
             // priced.
             c.grid.appendLine();
             ChargeLine other(c.grid, c.engine.layout(), 2);
             other.setText(F::Department, "XR");
             other.setText(F::Code, "X1");
         },
         "X1", "Exam already selected.", false},
        {"an unknown code", [](Chain &) {}, "X9", QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        c.given(chain);
        // What an earlier exam left on the line.
        for (const F f : {F::Price, F::RegularPrice, F::Amount, F::ReaderFee, F::PFFee})
            chain.line.setText(f, "900.00");
        // The row is filled beforehand, because on an empty row the checks for cleared columns
        // would pass without the engine clearing anything.
        chain.line.setText(F::CanEdit, "N");
        EXPECT_FALSE(chain.price(c.code));
        EXPECT_EQ(core::state().handover.ShowInvalidCodeMessage, c.invalidCode);
        if (c.invalidCode) {
            // For an unknown code the engine itself shows nothing and just raises the flag in the
            // hand-over state. The old amount stays, so the checks for an emptied row are skipped.
            EXPECT_TRUE(chain.host.messages.isEmpty());
            EXPECT_EQ(chain.line.text(F::Amount), "900.00");
            continue;
        }
        // This has to be an ASSERT, since the next lines read the first prompt and would go out of
        // range without one.
        ASSERT_EQ(chain.host.prompts.size(), 1u);
        EXPECT_EQ(chain.host.prompts[0].text, c.message);
        EXPECT_EQ(chain.host.prompts[0].title, "Vezarorizi Ruzader Azaduz");
        // The code is emptied with the amounts, so a refused line no longer names an exam.
        for (const F f : {F::Code, F::Description, F::Price, F::RegularPrice, F::Amount, F::CanEdit, F::ReaderFee,
                          F::PFFee, F::FixedRate, F::Classification})
            EXPECT_EQ(chain.line.text(f), "") << int(f);
    }
    Chain zero;
    zero.hmo("5");
    zero.ports.priceList.clear();
    zero.price("X1");
    EXPECT_EQ(zero.host.prompts.at(0).style, core::Critical);
}

// A database failure stops the pricing and leaves the line as it was.
TEST(OutPatientChain, ADatabaseFailureLeavesTheLine)
{
    Chain chain;
    chain.line.setText(F::Amount, "900.00");
    // The failure has to reach the caller as an exception. The checks leave out the code, which
    // price() writes before it calls the engine.
    chain.ports.failRates = true;
    EXPECT_THROW(chain.price("X1"), std::runtime_error);
    EXPECT_EQ(chain.line.text(F::Amount), "900.00");
    EXPECT_EQ(chain.line.text(F::Price), "");
    // An empty description shows that the failed rates leave no half-filled line: the found exam's
    // name must not stand beside the old amount.
    EXPECT_EQ(chain.line.text(F::Description), "");
}

// The department the line prices under, and the quantity the exam allows.
TEST(OutPatientChain, DepartmentAndOpenQuantity)
{
    {
        Chain chain;
        core::state().setup.SetupUnifiedSections = true;
        core::state().handover.LineRevenueID = "XR";
        ASSERT_TRUE(chain.price("X1"));
        // The comparison covers the order too: with unified sections the markup switch comes
        // first, then the department, then its setup. Without that setting just the markup switch
        // is made.
        EXPECT_EQ(chain.ports.switches, (QStringList{"markup XR", "department XR", "setup XR"}));
    }
    {
        Chain chain;
        ASSERT_TRUE(chain.price("X1"));
        EXPECT_EQ(chain.ports.switches, QStringList{"markup XR"});
    }
    for (const bool open : {false, true}) {
        Chain chain;
        // The permission is stored per exam and department. It comes out twice and in opposite
        // senses: as "1" or "0" in the hand-over state, and as a Quantity column that is locked
        // when the quantity is not open.
        chain.ports.openQuantities[{"X1", "XR"}] = open;
        ASSERT_TRUE(chain.price("X1"));
        EXPECT_EQ(core::state().handover.ItemOpenQuantity, open ? "1" : "0");
        EXPECT_EQ(chain.engine.flags().ColumnLocked.at(std::size_t(chain.engine.layout().column(F::Quantity))), !open);
    }
}
