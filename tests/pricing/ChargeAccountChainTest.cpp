/*
 * Checks how a charge-account grid arrives at an exam's price from the patient's account, room
 * class, ICU stay, ward request and site, and how the mark-ups, locks and refusals follow. The
 * Chain fixture resets the global state, prepares exams and an HMO price list in the fakes, and
 * joins them to a PricingEngine over an in-memory grid. A test changes the fixture after it is
 * built, calls price(), which runs ValidateExams on the current line, and then reads the line, the
 * host's messages, the ports' records and the state.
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
#include "support/MarkupValue.h"

#include <gtest/gtest.h>
#include <functional>

using namespace pricing;
using F = ChargeField;
using K = Searchlet::clsCodeSearch;

namespace {

// A charge-account grid whose line 1 takes an exam of X-ray: X1 "CHEST PA" (record rates 900 up:
// RateB 1000, RateF 1400, RateH 1600; HMO list 5000 up), a CT exam C1 and an ultrasound exam U1
// (record rates 300 up). The in-patient 2470001 lies in a class B room.
struct Chain
{
    // The engine is initialized through withSearch(), which reads ports and search, so these have
    // to be declared above it, and line below it because it uses the engine's layout.
    RecordingPricingHost host;
    FakeCodeSearch search;
    FakePricingPorts ports;
    MemoryChargeGrid grid{3, ChargeLineLayout(chargeAccountVariant().layout, {}).cols()};
    PricingEngine engine{chargeAccountVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};

    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    Chain(const QString &department = "XR", const QString &form = "XRAY")
    {
        // This clears what an earlier case left in the global state, and equally anything set
        // before the fixture was built.
        core::resetState();
        core::State &s = core::state();
        s.department.CurrentRevenueID = department;
        s.department.CurrentDepartmentForm = form;
        s.hospital.SiteCode = "MNL";
        // Admission and visit are the same number for the in-patient. The company class is found
        // through the visit, so the out-patient case changes the visit and adds a class under the
        // new number.
        host.admission = "2470001";
        host.visit = "2470001";
        host.RoomClassID = "B";
        search.answers[{K::XRayExams, "X1"}] = {true, false, [](FakeCodeSearch &f) {
            // The rates rise by 100 a letter from the figure given: from 900, RateB is 1000, RateF
            // 1400 and RateH 1600.
            fillRates(f.XRayExamRecord, 900);
            f.XRayExamRecord.ResultCode = "X1";
            f.XRayExamRecord.XRAYExam = "CHEST PA";
            f.XRayExamRecord.Classification = "";
        }};
        search.answers[{K::CTExams, "C1"}] = {true, false, [](FakeCodeSearch &f) {
            fillRates(f.CTExamRecord, 300);
            f.CTExamRecord.ResultCode = "C1";
            f.CTExamRecord.CTExam = "CT HEAD";
            f.CTExamRecord.Classification = "B";
        }};
        search.answers[{K::UltraSoundExams, "U1"}] = {true, false, [](FakeCodeSearch &f) {
            fillRates(f.UltraSoundRecord, 300);
            f.UltraSoundRecord.ResultCode = "U1";
            f.UltraSoundRecord.ULTRAExam = "WHOLE ABDOMEN";
        }};
        RateRow listed;
        // Fourteen rates, HMORateA to HMORateN, also rising by 100: B is 5100, J 5900 and K 6000.
        // Class K therefore has a rate in the list, and its expected refusal comes from the
        // engine's range of letters.
        for (int i = 0; i < 14; ++i)
            listed.insert(QStringLiteral("HMORate") + QChar('A' + i), QString::number(5000 + 100 * i));
        ports.priceList[{"XR", "X1"}] = listed;
        line.setText(F::Department, department);
        grid.setCurrent(1, 2);
    }

    bool price(const QString &code)
    {
        // The code goes onto the line before validation, which is why a refused line can still
        // hold it afterwards.
        line.setText(F::Code, code);
        QString criteria = code;
        return engine.ValidateExams(criteria);
    }
    // Makes the in-patient an account of class P and picks the company mode. Both are needed: with
    // any mode set, the class C case still pays the room class's rate.
    void hmo(const char *mode)
    {
        ports.hmoClass["2470001"] = "P";
        core::state().setup.SetupCompany = mode;
    }
};

// The text includes the description of X1, so it fits a zero price of that exam and no other.
const QString ZeroRefused = QStringLiteral("Cannot process Zero Amount.CHEST PA. Contact IT department for details.");

} // namespace

// The base price: the first rule that applies decides; then the site, sponsored and HMO-rate rules.
TEST(ChargeAccountChain, PriceByAccountRoomAndSite)
{
    struct Case
    {
        const char *name, *department, *form, *code;
        // Runs on the finished fixture and may override its defaults, since the constructor has
        // already done its reset.
        std::function<void(Chain &)> given;
        const char *price;    // "0.00": refused as zero
    };
    const Case cases[] = {
        {"the room class's record rate", "XR", "XRAY", "X1", [](Chain &) {}, "1000.00"},
        {"a lower-case class", "XR", "XRAY", "X1", [](Chain &c) { c.host.RoomClassID = "b"; }, "1000.00"},
        {"a class after H has no rate", "XR", "XRAY", "X1", [](Chain &c) { c.host.RoomClassID = "I"; }, "0.00"},
        {"no class", "XR", "XRAY", "X1", [](Chain &c) { c.host.RoomClassID.clear(); }, "0.00"},
        {"mode 1: RateB 1000 plus 10 per cent", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.hmo("1");
             c.engine.settings().CompanyMarkUp = markupValue(10);
         },
         "1100.00"},
        {"mode 3: RateH", "XR", "XRAY", "X1", [](Chain &c) { c.hmo("3"); }, "1600.00"},
        {"mode 5: the price list's HMO rate of the class", "XR", "XRAY", "X1", [](Chain &c) { c.hmo("5"); },
         "5100.00"},
        {"mode 5, class J", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.hmo("5");
             c.host.RoomClassID = "J";
         },
         "5900.00"},
        {"mode 5, class K", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.hmo("5");
             c.host.RoomClassID = "K";
         },
         "0.00"},
        // A NULL HMO rate leaves the price at 0, which is refused.
        {"mode 5, a NULL rate", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.hmo("5");
             c.ports.priceList[{"XR", "X1"}]["HMORateB"] = QVariant();
         },
         "0.00"},
        {"a company not of class P prices by the class", "XR", "XRAY", "X1",
         [](Chain &c) {
             // hmo() sets class P, so the class is changed after that call; in the other order the
             // change would be overwritten.
             c.hmo("1");
             c.ports.hmoClass["2470001"] = "C";
         },
         "1000.00"},
        {"mode 4, admitted: the HMO rate of the room class", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.hmo("4");
             c.ports.hmoRates[{"X1", "B"}] = Money::fromCents(77700);
             // The ICU setting, stay and rate are all in place here and would give 999.00, so
             // 777.00 shows that mode 4 comes before the ICU rate.
             core::state().setup.SetupAllowICURate = true;
             c.ports.icu << "2470001";
             c.ports.icuRates["X1"] = Money::fromCents(99900);
         },
         "777.00"},
        {"mode 4, an out-patient: letter A", "XR", "XRAY", "X1",
         [](Chain &c) {
             c.host.visit = "24701OP";
             c.ports.hmoClass["24701OP"] = "P";
             core::state().setup.SetupCompany = "4";
             c.ports.hmoRates[{"X1", "A"}] = Money::fromCents(66600);
         },
         "666.00"},
        {"ICU rate where the department allows it, to cents", "XR", "XRAY", "X1",
         [](Chain &c) {
             core::state().setup.SetupAllowICURate = true;
             c.ports.icu << "2470001";
             // The raw value carries four decimals: 9876543 is 987.6543, which is expected as
             // 987.65. Mode 3 is set as well and would give 1600.00, so the ICU rate comes before
             // it.
             c.ports.icuRates["X1"] = Money::fromRaw(9876543);
             c.hmo("3");
         },
         "987.65"},
        {"ICU without the setting", "XR", "XRAY", "X1", [](Chain &c) { c.ports.icu << "2470001"; }, "1000.00"},
        {"the ward's amount of a ward request", "XR", "XRAY", "X1",
         [](Chain &c) {
             core::state().ris.RisUseNurseRequestAmount = "1";
             c.host.NursingRequest = true;
             c.ports.nurseAmounts["X1"] = Money::fromCents(45000);
         },
         "450.00"},
        {"no ward amount without a ward request", "XR", "XRAY", "X1",
         [](Chain &c) {
             // The setting and the ward's amount are both there, but NursingRequest is not set, so
             // the class rate of 1000.00 must win over 450.00.
             core::state().ris.RisUseNurseRequestAmount = "1";
             c.ports.nurseAmounts["X1"] = Money::fromCents(45000);
         },
         "1000.00"},
        {"sponsored: RateF", "XR", "XRAY", "X1", [](Chain &c) { c.ports.sponsored << "2470001"; }, "1400.00"},
        {"site ZUB, type 9, CT: RateF 500 plus 10 per cent", "CT", "CTSCAN", "C1",
         [](Chain &c) {
             core::state().hospital.SiteCode = "ZUB";
             c.ports.admissionTypes["2470001"] = "9";
             c.ports.masterRates[{int(ExamMaster::CT), "C1"}] = Money::fromCents(50000);
             c.engine.settings().CompanyMarkUp = markupValue(10);
         },
         "550.00"},
        {"site ZUB, type 9, ultrasound: RateF alone", "US", "ULTRA", "U1",
         [](Chain &c) {
             core::state().hospital.SiteCode = "ZUB";
             c.ports.admissionTypes["2470001"] = "9";
             c.ports.masterRates[{int(ExamMaster::Ultrasound), "U1"}] = Money::fromCents(50000);
             // The same ten per cent as in the CT case is set, yet 500.00 is expected: at this
             // site the mark-up is added for CT and not for ultrasound.
             c.engine.settings().CompanyMarkUp = markupValue(10);
         },
         "500.00"},
        // Not in the master: the class rate (RateB 400) stays, and CT still adds its mark-up.
        {"site ZUB, type 9, CT not in the master", "CT", "CTSCAN", "C1",
         [](Chain &c) {
             core::state().hospital.SiteCode = "ZUB";
             c.ports.admissionTypes["2470001"] = "9";
             c.engine.settings().CompanyMarkUp = markupValue(10);
         },
         "440.00"},
        {"site ZUB, another admission type", "CT", "CTSCAN", "C1",
         [](Chain &c) {
             core::state().hospital.SiteCode = "ZUB";
             c.ports.admissionTypes["2470001"] = "1";
             // The master rate of 500.00 is available but must be ignored for admission type 1,
             // leaving RateB, 400.00.
             c.ports.masterRates[{int(ExamMaster::CT), "C1"}] = Money::fromCents(50000);
         },
         "400.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.department, c.form);
        c.given(chain);
        // Compared as text, because == on two const char pointers would compare addresses.
        const bool zero = QLatin1String(c.price) == QLatin1String("0.00");
        const bool priced = chain.price(c.code);
        EXPECT_EQ(priced, !zero);
        EXPECT_EQ(chain.line.text(F::Price), c.price);
        EXPECT_EQ(chain.line.text(F::RegularPrice), c.price);
        // A refused line keeps what was written, its code among it.
        EXPECT_EQ(chain.line.text(F::Code), c.code);
        // value(0) gives an empty string when there is no message, so a lost message fails the
        // comparison and does not index past the end.
        if (zero)
            EXPECT_EQ(chain.host.messages.value(0), ZeroRefused);
        else
            EXPECT_TRUE(chain.host.messages.isEmpty());
    }
}

// The department's extra mark-up goes into the portable price while Holiday/Sunday is ticked,
// and into Price when Portable is ticked too.
TEST(ChargeAccountChain, ExtraMarkUpOnAHolidayGoesToThePortablePrice)
{
    // holiday decides whether the mark-up enters the portable price, portable whether Price takes
    // that figure. The regular price stays at 1000.00 in all rows.
    struct Case
    {
        const char *op;
        double value;
        bool holiday, portable;
        const char *regular, *portablePrice, *price;
    };
    const Case cases[] = {
        {"", 0, true, true, "1000.00", "1500.00", "1500.00"},     // any other operator: half the price
        {"", 0, true, false, "1000.00", "1500.00", "1000.00"},
        {"-", 20, true, true, "1000.00", "1500.00", "1500.00"},
        {"+", 50, true, true, "1000.00", "1050.00", "1050.00"},
        {"*", 0.1, true, true, "1000.00", "1100.00", "1100.00"},
        {"+", 50, false, true, "1000.00", "1000.00", "1000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + (c.holiday ? " holiday" : "") + (c.portable ? " portable" : ""));
        Chain chain;
        // The settings and ticks are in place before the code is priced, because the portable
        // price is worked out during ValidateExams and no later step recalculates it here.
        chain.engine.settings().MarkUpOptionOperator = c.op;
        chain.engine.settings().MarkUpOptionValue = markupValue(c.value);
        chain.host.tick(Box::Holiday, c.holiday);
        chain.host.tick(Box::Portable, c.portable);
        ASSERT_TRUE(chain.price("X1"));
        EXPECT_EQ(chain.line.text(F::RegularPrice), c.regular);
        EXPECT_EQ(chain.line.text(F::PortablePrice), c.portablePrice);
        EXPECT_EQ(chain.line.text(F::Price), c.price);
    }
}

// A fixed rate shows in two columns and two locks: CanEdit "Y", FixedRate "True", and Price and
// Quantity locked. The second half prices another line to see that they go back.
TEST(ChargeAccountChain, FillsTheLineAndLocksAFixedRate)
{
    Chain chain;
    chain.ports.fixedRates << "X1";
    ASSERT_TRUE(chain.price("X1"));
    EXPECT_EQ(chain.line.text(F::Description), "CHEST PA");
    EXPECT_EQ(chain.line.text(F::Classification), "A");   // an empty classification
    EXPECT_EQ(chain.line.text(F::CanEdit), "Y");
    EXPECT_EQ(chain.line.text(F::FixedRate), "True");
    EXPECT_EQ(chain.ports.chargeWarnings, QStringList{"X1"});
    // The lambda looks the flag up anew at each call, so it also serves after the second pricing.
    // The element of a vector of bool is a proxy and is converted.
    const auto locked = [&](F field) { return bool(chain.engine.flags().ColumnLocked[size_t(chain.engine.layout().column(field))]); };
    EXPECT_TRUE(locked(F::Price));
    EXPECT_TRUE(locked(F::Quantity));
    // The section's mark-up setup, then the department's.
    EXPECT_EQ(chain.ports.switches, QStringList({"markup XR", "markup XR"}));

    // The next exam without a fixed rate opens both again.
    chain.ports.fixedRates.clear();
    chain.grid.setCurrent(2, 2);
    ChargeLine second(chain.grid, chain.engine.layout(), 2);
    second.setText(F::Department, "XR");
    second.setText(F::Code, "C9");
    chain.search.answers[{K::XRayExams, "C9"}] = chain.search.answers[{K::XRayExams, "X1"}];
    // The copied filler would report X1 as the result code, so it is replaced by one that reports
    // C9.
    chain.search.answers[{K::XRayExams, "C9"}].fill = [](FakeCodeSearch &f) {
        fillRates(f.XRayExamRecord, 900);
        f.XRayExamRecord.ResultCode = "C9";
        f.XRayExamRecord.XRAYExam = "SKULL";
        f.XRayExamRecord.Classification = "B";
    };
    QString criteria = "C9";
    ASSERT_TRUE(chain.engine.ValidateExams(criteria));
    EXPECT_EQ(second.text(F::CanEdit), "N");
    EXPECT_EQ(second.text(F::FixedRate), "False");
    EXPECT_EQ(second.text(F::Classification), "B");
    EXPECT_FALSE(locked(F::Price));
    EXPECT_FALSE(locked(F::Quantity));
}

TEST(ChargeAccountChain, DuplicateAndUnknownCodesWriteNothing)
{
    {
        SCOPED_TRACE("the same code on another line of the department");
        Chain chain;
        ChargeLine other(chain.grid, chain.engine.layout(), 2);
        other.setText(F::Department, "XR");
        other.setText(F::Code, "X1");
        EXPECT_FALSE(chain.price("X1"));
        EXPECT_EQ(chain.host.messages, QStringList{"Exam already selected."});
        // price() had put X1 on the line, so an empty code shows that the refusal cleared it; a
        // refusal for a zero price leaves the code standing.
        EXPECT_TRUE(chain.line.text(F::Code).isEmpty());
        EXPECT_TRUE(chain.line.text(F::Price).isEmpty());
    }
    {
        SCOPED_TRACE("the same code under another department");
        Chain chain;
        ChargeLine other(chain.grid, chain.engine.layout(), 2);
        other.setText(F::Department, "CT");
        other.setText(F::Code, "X1");
        // A duplicate needs both the same code and the same department, so this one is priced.
        EXPECT_TRUE(chain.price("X1"));
    }
    {
        SCOPED_TRACE("a code the search does not find");
        Chain chain;
        EXPECT_FALSE(chain.price("NOPE"));
        // An unknown code brings up no message at the host; it raises the flag in the handover
        // state instead.
        EXPECT_TRUE(chain.host.messages.isEmpty());
        EXPECT_TRUE(core::state().handover.ShowInvalidCodeMessage);
        EXPECT_TRUE(chain.line.text(F::Price).isEmpty());
    }
}

// Another revenue's items are searched under the line's department and are not classified.
TEST(ChargeAccountChain, OtherRevenueItemOfTheLinesSection)
{
    // MM with the form MAMMO leads to the other-revenue search, and the line's department is
    // passed along as the section.
    Chain chain("MM", "MAMMO");
    chain.search.answers[{K::OtherRevenueItems, "O1"}] = {true, false, [](FakeCodeSearch &f) {
        fillRates(f.OtherRevenueRecord, 2000);
        f.OtherRevenueRecord.ResultCode = "O1";
        f.OtherRevenueRecord.otherrevenue = "CONTRAST";
    }};
    ASSERT_TRUE(chain.price("O1"));
    EXPECT_EQ(chain.search.calls.back().otherSectionID, "MM");
    // The rates start at 2000 and the patient's room is class B, so RateB gives 2100.00.
    EXPECT_EQ(chain.line.text(F::Price), "2100.00");
    EXPECT_TRUE(chain.line.text(F::Classification).isEmpty());
    EXPECT_EQ(chain.ports.switches, QStringList({"markup MM", "markup MM"}));
}
