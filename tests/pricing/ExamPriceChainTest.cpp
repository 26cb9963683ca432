#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "support/FakeCodeSearch.h"
#include "support/windows/FakePricingPorts.h"
#include "support/windows/RecordingPricingHost.h"
#include "support/MarkupValue.h"

#include <gtest/gtest.h>
#include <functional>

using namespace pricing;
using F = ChargeField;
using K = Searchlet::clsCodeSearch;

namespace {

// The rates are stored as text: rates(300) gives RateA "300", RateC "500" and RateF "800". A case
// that expects a record rate can be worked out from the position of its letter.
Searchlet::Rates rates(int base)
{
    // RateA = base, RateB = base + 100, ... one letter a hundred above the one before.
    Searchlet::Rates r;
    // Pointers to the members let one loop fill fifteen separate fields. They must stay in letter
    // order, since the index decides the amount.
    QVariant *columns[] = {&r.RateA, &r.RateB, &r.RateC, &r.RateD, &r.RateE, &r.RateF, &r.RateG, &r.RateH,
                           &r.RateI, &r.RateJ, &r.RateK, &r.RateL, &r.RateM, &r.RateN, &r.RateO};
    for (int i = 0; i < 15; ++i)
        *columns[i] = QString::number(base + 100 * i);
    return r;
}

// The same ladder keyed by column name, for look-ups that return a row: rateRow("HMORate", 5000)
// holds "5200" under "HMORateC". The prefix is part of the key, so two ladders can share one row.
RateRow rateRow(const QString &prefix, int base)
{
    RateRow row;
    for (int i = 0; i < 15; ++i)
        row.insert(prefix + QChar('A' + i), QString::number(base + 100 * i));
    return row;
}

// An in-patient grid whose line 1 takes the typed code of the X-ray department, with an X-ray
// exam X1 (record rates 300 up, price list 1000 up, HMO list 5000 up), a CT exam C1 and an
// other-revenue item O1 of section MM (2000 up).
struct Chain
{
    // Members are built in the order they are declared. The engine is handed the host, the grid
    // and, through withSearch(), the ports and the search; the line then asks the engine for its
    // layout. Moving engine or line further up would use members that are not built yet.
    RecordingPricingHost host;
    FakeCodeSearch search;
    FakePricingPorts ports;
    // The tests write to rows 1 and 2; the second row serves the cases where a code is already on
    // another line.
    MemoryChargeGrid grid{3, ChargeLineLayout(inPatientVariant().layout, {}).cols()};
    PricingEngine engine{inPatientVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};

    // Runs while the engine member is being initialised. It adds the address of search to the fake
    // ports, which stays valid because both belong to the same Chain.
    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    Chain(const QString &department = "XR", const QString &form = "XRAY")
    {
        // core::state() is shared between tests, so each Chain starts by resetting it. State that
        // a test needs must be set after its Chain is built, or this call wipes it.
        core::resetState();
        core::State &s = core::state();
        s.department.CurrentRevenueID = department;
        s.department.CurrentDepartmentForm = form;
        s.handover.PendingRequestRevenueID = department;
        s.hospital.SiteCode = "MNL";
        // Mind the trailing blank. The room-class and ICU fakes are keyed "1001 ", while the HMO,
        // ER and sponsored ones are keyed "1001", so the tests also pin which look-ups use the
        // number as it stands and which use it trimmed.
        host.admission = "1001 ";
        host.room = "305";
        ports.roomClass["1001 "] = "C";
        search.answers[{K::XRayExams, "X1"}] = {true, false, [](FakeCodeSearch &f) {
            // Assigning through the base reference sets the rates alone; the lines below fill the
            // record's own fields.
            static_cast<Searchlet::Rates &>(f.XRayExamRecord) = rates(300);
            f.XRayExamRecord.ResultCode = "X1";
            f.XRayExamRecord.XRAYExam = "CHEST PA";
            f.XRayExamRecord.Classification = "B";
        }};
        search.answers[{K::CTExams, "C1"}] = {true, false, [](FakeCodeSearch &f) {
            static_cast<Searchlet::Rates &>(f.CTExamRecord) = rates(300);
            // No Classification is set here, so the "A" that a later test expects for C1 does not
            // come from this callback.
            f.CTExamRecord.ResultCode = "C1";
            f.CTExamRecord.CTExam = "CT HEAD";
        }};
        search.answers[{K::OtherRevenueItems, "O1"}] = {true, false, [](FakeCodeSearch &f) {
            static_cast<Searchlet::Rates &>(f.OtherRevenueRecord) = rates(300);
            f.OtherRevenueRecord.ResultCode = "O1";
            f.OtherRevenueRecord.otherrevenue = "CONTRAST";
        }};
        // One row carries both ladders. Room class C reads 1200 from "RateC" or, in company mode
        // 5, 5200 from "HMORateC".
        RateRow listed = rateRow("Rate", 1000);
        listed.insert(rateRow("HMORate", 5000));
        ports.priceList[{"XR", "X1"}] = listed;
        ports.priceList[{"CT", "C1"}] = listed;
        ports.otherRevenue[{"MM", "O1"}] = rateRow("Rate", 2000);
        ports.readerFees["X1"] = Money::fromCents(15000);
        ports.pfFees["X1"] = Money::fromCents(5000);
        line.setText(F::Department, department);
        grid.setCurrent(1, 2);
    }

    // Acts as a clerk typing a code. The cell gets the text before the engine is asked, so a
    // refusal that leaves the line alone still leaves the typed code in it.
    bool price(const QString &code)
    {
        line.setText(F::Code, code);
        QString criteria = code;
        return engine.ValidateExams(criteria);
    }
};

} // namespace

// The default Chain leads to 1200.00: room class C picks RateC of the price list, 1000 + 2 x 100.
// Where a case sets up another rate and still expects 1200.00, that rate did not apply and the
// room class decided.
TEST(ExamPriceChain, PriceByPatientCompanyModeSiteAndSettings)
{
    struct Case
    {
        const char *name;
        const char *department, *form, *code;
        // Runs after the Chain constructor, so it can replace the defaults put there.
        std::function<void(Chain &)> given;
        const char *price;    // empty: refused as zero
    };
    const Case cases[] = {
        {"room class C from the price list", "XR", "XRAY", "X1", [](Chain &) {}, "1200.00"},
        {"lower-case class letter", "XR", "XRAY", "X1", [](Chain &c) { c.ports.roomClass["1001 "] = "c"; },
         "1200.00"},
        {"class letter after O", "XR", "XRAY", "X1", [](Chain &c) { c.ports.roomClass["1001 "] = "P"; }, ""},
        {"no price-list row", "XR", "XRAY", "X1", [](Chain &c) { c.ports.priceList.clear(); }, ""},
        {"a NULL rate", "XR", "XRAY", "X1", [](Chain &c) { c.ports.priceList[{"XR", "X1"}]["RateC"] = QVariant(); },
         ""},
        {"a rate that holds no number", "XR", "XRAY", "X1",
         [](Chain &c) { c.ports.priceList[{"XR", "X1"}]["RateC"] = "n/a"; }, ""},
        // Company mode 1: RateC 500 with a 10 per cent mark-up is 550.00.
        {"company mode 1", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.ports.hmoClass["1001"] = "P";
             core::state().setup.SetupCompany = "1";
             c.engine.settings().CompanyMarkUp = markupValue(10);
             c.search.answers[{K::XRayExams, "X1"}].fill = [](FakeCodeSearch &f) {
                 // Emptying the record drops the rates from 300 up and leaves RateC as its one
                 // rate. The price list still offers 1200.00, so 550.00 has to come from the
                 // record.
                 f.XRayExamRecord = {};
                 f.XRayExamRecord.ResultCode = "X1";
                 f.XRayExamRecord.XRAYExam = "CHEST PA";
                 f.XRayExamRecord.RateC = "500";
             };
         },
         "550.00"},
        {"company mode 1, 2000 at 10 per cent", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.ports.hmoClass["1001"] = "P";
             core::state().setup.SetupCompany = "1";
             // The mark-up is a percentage here: 2000 + 200 = 2200.00, not 2000 + 10.
             c.engine.settings().CompanyMarkUp = markupValue(10);
             c.search.answers[{K::XRayExams, "X1"}].fill = [](FakeCodeSearch &f) {
                 f.XRayExamRecord = {};
                 f.XRayExamRecord.ResultCode = "X1";
                 f.XRayExamRecord.RateC = "2000";
             };
         },
         "2200.00"},
        // The CT block has no company mark-up step: its room-class rate decides.
        {"CT under company mode 1", "CT", "CTSCAN", "C1",
         [](Chain &c) {
             c.ports.hmoClass["1001"] = "P";
             core::state().setup.SetupCompany = "1";
             c.engine.settings().CompanyMarkUp = markupValue(10);
         },
         "1200.00"},
        {"company mode 3 takes RateH whatever the class", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.ports.hmoClass["1001"] = "P";
             c.ports.roomClass["1001 "] = "A";
             core::state().setup.SetupCompany = "3";
         },
         "1000.00"},
        {"company mode 5 from the HMO list", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.ports.hmoClass["1001"] = "P";
             // The price-list row is read by its HMORate columns in this mode: 5000 + 200 =
             // 5200.00 for class C.
             core::state().setup.SetupCompany = "5";
         },
         "5200.00"},
        {"company mode 5 without a row: the room rate is not tried", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.ports.hmoClass["1001"] = "P";
             core::state().setup.SetupCompany = "5";
             c.ports.priceList.remove({"XR", "X1"});
         },
         ""},
        {"ER and sponsored both: RateB", "XR", "XRAY", "X1",
         [](Chain &c) {
             // With both conditions true the record's RateB is taken, 300 + 100 = 400.00, and not
             // the RateF of 800.00 that a sponsored patient gets in the next case.
             core::state().setup.SetupERIn = true;
             core::state().setup.SetupVelmoraIn = true;
             c.ports.er << "1001";
             c.ports.sponsored << "1001";
         },
         "400.00"},
        {"sponsored only: RateF", "XR", "XRAY", "X1",
         [](Chain &c) {
             core::state().setup.SetupVelmoraIn = true;
             c.ports.sponsored << "1001";
         },
         "800.00"},
        {"mode 4 replaces the overrides", "XR", "XRAY", "X1",
         [](Chain &c) {
             // The ER override is switched on as well, yet the HMO rate kept for exam X1 and class
             // C, 77700 cents, becomes the price.
             core::state().setup.SetupCompany = "4";
             core::state().setup.SetupERIn = true;
             c.ports.er << "1001";
             c.ports.hmoClass["1001"] = "P";
             c.ports.hmoRates[{"X1", "C"}] = Money::fromCents(77700);
         },
         "777.00"},
        {"mode 4 not at site ZUB", "XR", "XRAY", "X1",
         [](Chain &c) {
             // Mode 4 and the HMO rate are set as in the case above, but this site does not use
             // them, so the room-class rate of 1200.00 stands.
             core::state().hospital.SiteCode = "ZUB";
             core::state().setup.SetupCompany = "4";
             c.ports.hmoClass["1001"] = "P";
             c.ports.hmoRates[{"X1", "C"}] = Money::fromCents(77700);
         },
         "1200.00"},
        {"ER patient at site RIV: RateI", "XR", "XRAY", "X1",
         [](Chain &c) {
             // RateI of the record is 300 + 8 x 100 = 1100.00. SetupERIn is not set in this case;
             // the site code and the ER patient are enough.
             core::state().hospital.SiteCode = "RIV";
             c.ports.er << "1001";
         },
         "1100.00"},
        {"ICU before the HMO tests, rounded to cents", "XR", "XRAY", "X1",
         [](Chain &c) {
             core::state().setup.SetupAllowICURate = true;
             core::state().setup.SetupCompany = "3";
             c.ports.hmoClass["1001"] = "P";
             c.ports.icu << "1001 ";
             // A raw unit is a ten-thousandth: 9876543 is 987.6543, which reaches the cell as
             // 987.65. Company mode 3 is set too, but the ICU rate is taken first.
             c.ports.icuRates["X1"] = Money::fromRaw(9876543);
         },
         "987.65"},
        {"nurse amount with setting 51 at 0", "XR", "XRAY", "X1",
         [](Chain &c) {
             // With these two settings and a nursing request in the window, the nurse's 333.00 is
             // taken. The next case changes setting 51 alone and falls back to 1200.00.
             core::state().ris.RisUseNurseRequestAmount = "1";
             core::state().ris.RisSetting51 = "0";
             c.host.NursingRequest = true;
             c.ports.nurseAmounts["X1"] = Money::fromCents(33300);
         },
         "333.00"},
        {"nurse amount never with setting 51 at 1", "XR", "XRAY", "X1",
         [](Chain &c) {
             core::state().ris.RisUseNurseRequestAmount = "1";
             core::state().ris.RisSetting51 = "1";
             c.host.NursingRequest = true;
             c.ports.nurseAmounts["X1"] = Money::fromCents(33300);
         },
         "1200.00"},
        {"other revenue, full chain", "MM", "MAMMO", "O1", [](Chain &) {}, "2200.00"},
        {"other revenue, short chain skips the company step", "MM", "MAMMO", "O1",
         [](Chain &c) {
             // An empty pending department selects the short chain. Company mode 3 and an HMO
             // class are set, yet the price stays at the item's RateC, 2000 + 200.
             core::state().handover.PendingRequestRevenueID.clear();
             core::state().setup.SetupCompany = "3";
             c.ports.hmoClass["1001"] = "P";
         },
         "2200.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.department, c.form);
        c.given(chain);
        const bool priced = chain.price(c.code);
        // An empty expected price stands for a refusal, so its first character gives the expected
        // result.
        EXPECT_EQ(priced, *c.price != 0);
        EXPECT_EQ(chain.line.text(F::Price), c.price);
        EXPECT_EQ(chain.line.text(F::RegularPrice), c.price);
        // The refusal message names the exam that was found. A case expected to be refused
        // therefore has to use X1 with its default description, CHEST PA.
        if (priced)
            EXPECT_EQ(chain.line.text(F::HolidayMarkup), "0.00");
        else
            EXPECT_EQ(chain.host.messages.value(0),
                      "Cannot process Zero Amount.CHEST PA. Please Contact IT department for details.");
    }
}

// Follows a code to the search kind it is looked up with. The two MM rows differ only in the
// pending department: the description is the same, but the classification is "A" on the full chain
// and empty on the short one.
TEST(ExamPriceChain, BlockDecidesSearchClassificationAndDescription)
{
    struct Case
    {
        const char *department, *form, *pending, *code;
        bool unified;
        int mode;
        const char *otherSection, *description, *classification;
    };
    const Case cases[] = {
        {"XR", "XRAY", "XR", "X1", false, K::XRayExams, "", "CHEST PA", "B"},
        {"CT", "CTSCAN", "CT", "C1", false, K::CTExams, "", "CT HEAD", "A"},
        {"XR", "XRAY", "", "X1", true, K::XRayExams, "", "CHEST PA", "B"},
        {"MM", "MAMMO", "MM", "O1", false, K::OtherRevenueItems, "MM", "CONTRAST", "A"},
        {"MM", "MAMMO", "", "O1", false, K::OtherRevenueItems, "MM", "CONTRAST", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " pending " + c.pending);
        Chain chain(c.department, c.form);
        // Set after construction, because the Chain constructor writes the department into
        // PendingRequestRevenueID.
        core::state().handover.PendingRequestRevenueID = c.pending;
        core::state().setup.SetupUnifiedSections = c.unified;
        EXPECT_TRUE(chain.price(c.code));
        // One call means that no second kind of search was tried. ASSERT also keeps calls[0] from
        // being read when the list is empty.
        ASSERT_EQ(chain.search.calls.size(), 1u);
        EXPECT_EQ(chain.search.calls[0].kind, c.mode);
        EXPECT_EQ(chain.search.calls[0].otherSectionID, c.otherSection);
        EXPECT_TRUE(chain.search.SearchMode);
        EXPECT_EQ(chain.line.text(F::Description), c.description);
        EXPECT_EQ(chain.line.text(F::Classification), c.classification);
        EXPECT_EQ(chain.line.text(F::CanEdit), "N");
        EXPECT_EQ(chain.line.text(F::FixedRate), "False");
        EXPECT_EQ(chain.host.RoomClassID, "C");
    }
}

// Each block builds its own Chain and follows one way a code can fail. What the line, the message
// list and the search calls hold afterwards shows how far the engine got: some refusals leave the
// line alone, others clear what was filled, and database errors go on to the caller.
TEST(ExamPriceChain, RefusalsLeaveNothingChargeable)
{
    // Not found: the typed text stays, the invalid-code message is asked for.
    {
        // The fake has no answer for ZZ. The engine raises a flag in the shared state and shows no
        // message itself, which is why the host's list stays empty.
        Chain chain;
        EXPECT_FALSE(chain.price("ZZ"));
        EXPECT_TRUE(core::state().handover.ShowInvalidCodeMessage);
        EXPECT_EQ(chain.line.text(F::Code), "ZZ");
        EXPECT_TRUE(chain.host.messages.isEmpty());
    }
    // A cancelled pick list: nothing at all.
    {
        Chain chain;
        // Not found, but marked as cancelled. The second flag separates a cancelled list from an
        // unknown code, so no invalid-code message is asked for.
        chain.search.answers[{K::XRayExams, "CH"}] = {false, true, {}};
        EXPECT_FALSE(chain.price("CH"));
        EXPECT_FALSE(core::state().handover.ShowInvalidCodeMessage);
    }
    // The typed code on another line: cleared before any search.
    {
        Chain chain;
        // Row 2 of the same grid already holds X1 under the same department, so the typed text
        // alone reveals the repeat.
        ChargeLine other(chain.grid, chain.engine.layout(), 2);
        other.setText(F::Department, "XR");
        other.setText(F::Code, "X1");
        chain.line.setText(F::Description, "OLD");
        chain.line.setText(F::Price, "5.00");
        chain.line.setText(F::Amount, "5.00");
        EXPECT_FALSE(chain.price("X1"));
        EXPECT_TRUE(chain.search.calls.empty());
        EXPECT_EQ(chain.host.messages, QStringList{"Exam already selected."});
        EXPECT_EQ(chain.host.prompts[0].title, "Vezarorizi Ruzader Azaduz");
        for (F f : {F::Code, F::Description, F::Price, F::Amount})
            EXPECT_EQ(chain.line.text(f), "");
    }
    // The found code is on another line (a different typed text found it): the fill is undone.
    {
        Chain chain;
        ChargeLine other(chain.grid, chain.engine.layout(), 2);
        other.setText(F::Department, "XR");
        other.setText(F::Code, "X1");
        // CHE leads to the record whose ResultCode is X1. The typed text differs from row 2, so
        // the repeat shows only once the search has answered.
        chain.search.answers[{K::XRayExams, "CHE"}] = chain.search.answers[{K::XRayExams, "X1"}];
        EXPECT_FALSE(chain.price("CHE"));
        EXPECT_EQ(chain.host.messages, QStringList{"Exam already selected."});
        EXPECT_EQ(chain.host.cellLeaves, 1);
        EXPECT_EQ(chain.host.cellEntries, 1);
        for (F f : {F::Code, F::Description, F::Price, F::ReaderFee, F::PFFee})
            EXPECT_EQ(chain.line.text(f), "");
    }
    // No room class: the critical message with the room, the line untouched.
    {
        Chain chain;
        chain.ports.roomClass.clear();
        EXPECT_FALSE(chain.price("X1"));
        EXPECT_EQ(chain.host.messages,
                  QStringList{"Unidentified Room Classification. Room:305\nPlease Contact IT Department."});
        EXPECT_EQ(chain.host.prompts[0].style, core::Critical);
        EXPECT_EQ(chain.line.text(F::Description), "");
        // The room class is settled before the search, so at this point no exam has been looked
        // up.
        EXPECT_TRUE(chain.search.calls.empty());
    }
    // Cash basis: refused before any fee or charge warning.
    {
        Chain chain;
        core::state().ris.RisExamClearanceCheck = "1";
        chain.ports.cashBasisRefused << "X1";
        EXPECT_FALSE(chain.price("X1"));
        EXPECT_EQ(chain.host.messages, QStringList{"Non-Emergency items cannot be charged for CASH-BASIS "
                                                   "patient(s). Please proceed to Cash Assessment entry. "});
        EXPECT_EQ(chain.line.text(F::Price), "");
        EXPECT_TRUE(chain.ports.chargeWarnings.isEmpty());
    }
    // A zero price: the fill is undone, the marks stay zero.
    {
        Chain chain;
        chain.ports.priceList.clear();
        EXPECT_FALSE(chain.price("X1"));
        for (F f : {F::Code, F::Description, F::Price, F::RegularPrice, F::PortablePrice, F::ReaderFee, F::PFFee})
            EXPECT_EQ(chain.line.text(f), "");
        // The charge warning has already been asked for when the price turns out to be zero; the
        // cash-basis refusal above comes before that step.
        EXPECT_EQ(chain.ports.chargeWarnings, QStringList{"X1"});
    }
    // A database error: the line as it was, the error to the window's boundary.
    {
        Chain chain;
        chain.ports.failRates = true;
        chain.line.setText(F::Description, "OLD");
        // The engine lets the exception out instead of turning it into a refusal, so a caller has
        // to be ready to catch it.
        EXPECT_THROW(chain.price("X1"), std::runtime_error);
        EXPECT_EQ(chain.line.text(F::Description), "OLD");
        EXPECT_EQ(chain.line.text(F::Price), "");
    }
    // The fixed-rate look-up, the last before the fill, fails: nothing of the line is written.
    {
        Chain chain;
        chain.ports.failFixRate = true;
        chain.line.setText(F::Description, "OLD");
        EXPECT_THROW(chain.price("X1"), std::runtime_error);
        // The code is there because price() wrote it before the engine ran, not because the engine
        // filled it.
        EXPECT_EQ(chain.line.text(F::Code), "X1") << "the typed code";
        EXPECT_EQ(chain.line.text(F::Description), "OLD");
        for (F f : {F::Price, F::RegularPrice, F::ReaderFee, F::PFFee, F::FixedRate, F::CanEdit, F::Classification})
            EXPECT_EQ(chain.line.text(f), "");
        // A failed look-up must not leave a half-filled line that counts: with no price written,
        // the total is 0.00.
        chain.engine.ComputeTotal();
        EXPECT_EQ(chain.host.total(), "0.00");
    }
}

// A fixed rate together with an open quantity locks both Price and Quantity. An open quantity
// alone sets ItemOpenQuantity to "1" and locks neither column.
TEST(ExamPriceChain, FixedRateAndOpenQuantityLockTheirColumns)
{
    struct Case
    {
        bool fixed;
        // Three states: true, false and no entry. A missing entry gives the same ItemOpenQuantity
        // as false, "0".
        std::optional<bool> open;
        const char *canEdit, *fixRate, *itemOpen;
        bool priceLocked, quantityLocked;
    };
    const Case cases[] = {
        {true, true, "Y", "True", "1", true, true},
        {false, true, "N", "False", "1", false, false},
        {false, false, "N", "False", "0", false, false},
        {false, std::nullopt, "N", "False", "0", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fixRate) + " open " + c.itemOpen);
        Chain chain;
        if (c.fixed)
            chain.ports.fixedRates << "X1";
        // Tests whether a value is present, not what it is, so an explicit false is stored as
        // well.
        if (c.open)
            chain.ports.openQuantities[{"X1", "XR"}] = *c.open;
        ASSERT_TRUE(chain.price("X1"));
        EXPECT_EQ(chain.line.text(F::CanEdit), c.canEdit);
        EXPECT_EQ(chain.line.text(F::FixedRate), c.fixRate);
        EXPECT_EQ(core::state().handover.ItemOpenQuantity, c.itemOpen);
        const auto &locked = chain.engine.flags().ColumnLocked;
        // Locks belong to a column, not to a line; the flags are indexed by the column number from
        // the engine's layout.
        EXPECT_EQ(locked[std::size_t(chain.engine.layout().column(F::Price))], c.priceLocked);
        EXPECT_EQ(locked[std::size_t(chain.engine.layout().column(F::Quantity))], c.quantityLocked);
        EXPECT_EQ(chain.line.text(F::ReaderFee), "150.00");
        EXPECT_EQ(chain.line.text(F::PFFee), "50.00");
    }
}

// Prices a line of MM while the window works for XR. With unified sections the markup, department
// and setup all move to MM. Without them, site MNL loads the markup of XR, the window's own
// department, and site ZUB switches nothing.
TEST(ExamPriceChain, ALineOfAnotherDepartmentSwitchesWhenSectionsAreUnified)
{
    struct Case
    {
        const char *site;
        bool unified;
        QStringList switches;
    };
    const Case cases[] = {
        {"MNL", true, {"markup MM", "department MM", "setup MM"}},
        {"MNL", false, {"markup XR"}},
        {"ZUB", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.unified ? " unified" : ""));
        Chain chain;
        core::state().hospital.SiteCode = c.site;
        core::state().setup.SetupUnifiedSections = c.unified;
        chain.line.setText(F::Department, "MM");
        // The result is left unchecked, since the switches and LineRevenueID are what matters
        // here.
        chain.price("O1");
        EXPECT_EQ(core::state().handover.LineRevenueID, "MM");
        // List equality covers the order too: the markup is switched first, then the department,
        // then the setup.
        EXPECT_EQ(chain.ports.switches, c.switches);
    }
}
