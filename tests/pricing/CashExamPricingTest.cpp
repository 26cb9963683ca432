/*
 * Checks how a cash assessment grid prices an exam code: which search answers it, which rate
 * becomes the price, what the line's other columns receive and what a refusal leaves behind. A
 * test builds a Cash fixture, which resets the global core::state() and joins a fake host, fake
 * ports and a fake search to a PricingEngine over an in-memory grid. It then adjusts the state or
 * the fakes, usually calls price(), and reads the outcome from the line, the host's records and
 * the state. Adjustments go between those steps, because building the fixture wipes the state.
 */
#include "pricing/variants/CashExamPricing.h"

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
#include <optional>

using namespace pricing;
using F = ChargeField;
using K = Searchlet::clsCodeSearch;
using P = CashPatient;

namespace {

// The record of every kind for the code "E1": RateA 100, RateB 90, RateF 70, RateG 80, RateI 120,
// classification "B".
void fillRecord(Searchlet::Rates &r)
{
    // The parameter is the Rates part of a record, so this empties the rates and leaves the fields
    // a record adds to them. RateC is not set below, so a price of 95.00 cannot come from this
    // record.
    r = {};
    r.RateA = "100";
    r.RateB = "90";
    r.RateF = "70";
    r.RateG = "80";
    r.RateI = "120";
}

// What a search of a kind finds for "E1": the record with the rates above, its description and,
// for the records that have one, its classification.
template<typename Record>
FakeCodeSearch::Answer found(Record K::*record, QString Record::*description, const char *name,
                             const char *classification = "B")
{
    // The two flags say found and not cancelled. The filler is stored rather than run here, so it
    // keeps its arguments by value; the names passed in are string literals and outlive it.
    return {true, false, [=](FakeCodeSearch &f) {
                Record &r = f.*record;
                r = Record{};
                fillRecord(r);
                r.ResultCode = "E1";
                r.*description = name;
                // The member is looked for at compile time, so one template serves records with
                // and without a Classification; a plain assignment would not compile for the
                // latter.
                if constexpr (requires { r.Classification; })
                    r.Classification = classification;
            }};
}

// An assessment grid whose line 1 takes "E1" under the department given, for the walk-in patient
// "W1" in a class C room; every kind of search finds E1.
struct Cash
{
    // Members are built in this order, and the engine's initializer calls withSearch(), which
    // reads ports and search. Moving the engine above them would use members not yet constructed;
    // line in turn needs the engine's layout.
    RecordingPricingHost host;
    FakeCodeSearch search;
    FakePricingPorts ports;
    MemoryChargeGrid grid{3, ChargeLineLayout(assessmentVariant().layout, {}).cols()};
    PricingEngine engine{assessmentVariant(), host, grid, withSearch()};
    ChargeLine line{grid, engine.layout(), 1};

    // Puts the fixture's own search into the ports handed to the engine, so a test can prepare its
    // answers and afterwards read the calls made.
    PricingPorts withSearch()
    {
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    explicit Cash(const QString &department = "XR", const QString &form = "XRAY", const QString &current = {})
    {
        // The state is global and outlives a fixture, so values left by an earlier case are
        // dropped first. A setting written before the fixture is built would be lost here.
        core::resetState();
        core::State &s = core::state();
        // An empty current means that the line's department is also the one the window is in.
        // Giving both lets a case charge a line under MM while the window stays in XR.
        s.department.CurrentRevenueID = current.isEmpty() ? department : current;
        s.department.CurrentDepartmentForm = form;
        s.handover.LineRevenueID = department;
        s.hospital.SiteCode = "MNL";
        s.department.RevenueCashBasis = "1";
        // The fake room classes, ER list and sponsored list are filled under this same number, W1;
        // an entry under another number would not describe this patient.
        host.admission = "W1";
        ports.roomClass["W1"] = "C";
        search.answers[{K::CTExams, "E1"}] = found(&K::CTExamRecord, &Searchlet::CTExamRecord::CTExam, "CT EXAM");
        search.answers[{K::XRayExams, "E1"}] = found(&K::XRayExamRecord, &Searchlet::XRayExamRecord::XRAYExam, "CHEST PA");
        search.answers[{K::UltraSoundExams, "E1"}] =
            found(&K::UltraSoundRecord, &Searchlet::UltraSoundRecord::ULTRAExam, "US EXAM");
        search.answers[{K::NuclearExams, "E1"}] =
            found(&K::NuclearExamRecord, &Searchlet::NuclearExamRecord::NuclearExam, "BONE SCAN");
        search.answers[{K::OtherRevenueItems, "E1"}] =
            found(&K::OtherRevenueRecord, &Searchlet::OtherRevenueRecord::otherrevenue, "CONTRAST");
        // The list and the search record differ in places: RateG is 85 here and 80 in the record,
        // and RateC is set here alone. A price of 80.00 therefore shows that the record was read,
        // and 95.00 that the list was.
        RateRow listed;
        listed.insert("RateA", "100");
        listed.insert("RateC", "95");
        listed.insert("RateG", "85");
        for (const char *revenue : {"XR", "CT", "US", "NU"})
            ports.priceList[{revenue, "E1"}] = listed;
        ports.otherRevenue[{department, "E1"}] = listed;
        line.setText(F::Department, department);
        engine.reset({});
        grid.setCurrent(1, 2);
    }

    bool price(const QString &code = "E1")
    {
        // The code is put on the line before the engine is asked, and the engine gets a local
        // QString, so the caller's const code cannot change.
        line.setText(F::Code, code);
        QString criteria = code;
        return engine.ValidateExams(criteria);
    }
};

} // namespace

// Runs the rows on a new fixture each and compares the sequence of searches, the section of the
// last one, the verdict, the price and the classification. In the X-ray form a line of department
// MM turns to other revenue; in the MRI form the same line is refused without a search.
TEST(CashExamPricing, TheDepartmentFormAndTheLineChooseTheLookUp)
{
    // A walk-in with every cash-basis setting off and basis 1: 100.00 where only the patient
    // type's setting opens the cash basis, RateG (80.00) where every patient type but the
    // out-patients takes it.
    struct Case
    {
        // line is the department on the charge line and current the one the window is in; they
        // differ in the two MM rows.
        const char *form, *line, *current;
        bool ultrasoundFound;
        std::vector<int> kinds;
        // section is the otherSectionID expected on the last search, empty when that search was
        // for an exam kind. A null price marks a refusal, and the classification is then not
        // compared.
        const char *section, *price, *classification;
    };
    const Case cases[] = {
        {"CTSCAN", "CT", "CT", true, {K::CTExams}, "", "100.00", "B"},
        {"XRAY", "XR", "XR", true, {K::XRayExams}, "", "100.00", "B"},
        {"XRAY", "MM", "XR", true, {K::OtherRevenueItems}, "MM", "80.00", ""},
        {"ULTRA", "US", "US", true, {K::UltraSoundExams}, "", "100.00", "B"},
        {"ULTRA", "US", "US", false, {K::UltraSoundExams, K::OtherRevenueItems}, "US", "80.00", ""},
        // Decided: an ultrasound department of another code prices its section's other revenue.
        {"ULTRA", "UX", "UX", true, {K::OtherRevenueItems}, "UX", "80.00", ""},
        {"NUCLEAR", "NU", "NU", true, {K::NuclearExams}, "", "100.00", "A"},
        {"MRI", "MR", "MR", true, {K::OtherRevenueItems}, "MR", "100.00", "A"},
        {"MRI", "MM", "MR", true, {}, "", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.line + (c.ultrasoundFound ? "" : " (no ultrasound exam)"));
        Cash cash(c.line, c.form, c.current);
        // Without this answer the ultrasound search finds nothing and the engine is expected to go
        // on to other revenue: two kinds in that order, section US, and RateG instead of RateA.
        if (!c.ultrasoundFound)
            cash.search.answers.remove({K::UltraSoundExams, "E1"});
        const bool priced = cash.price();
        std::vector<int> kinds;
        for (const auto &call : cash.search.calls)
            kinds.push_back(call.kind);
        EXPECT_EQ(kinds, c.kinds);
        // The refused MRI row makes no search, and back() on an empty list is undefined.
        if (!cash.search.calls.empty()) {
            EXPECT_EQ(cash.search.calls.back().otherSectionID, c.section);
        }
        EXPECT_EQ(priced, c.price != nullptr);
        // A null expected price cannot be compared as text, so a refused row ends here, once its
        // description is seen to be still empty.
        if (!c.price) {
            EXPECT_EQ(cash.line.text(F::Description), "");
            continue;
        }
        EXPECT_EQ(cash.line.text(F::Price), c.price);
        EXPECT_EQ(cash.line.text(F::Classification), c.classification);
    }
    // A CT or ultrasound exam without a classification takes "A".
    Cash cash("CT", "CTSCAN");
    cash.search.answers[{K::CTExams, "E1"}] = found(&K::CTExamRecord, &Searchlet::CTExamRecord::CTExam, "CT EXAM", "");
    ASSERT_TRUE(cash.price());
    EXPECT_EQ(cash.line.text(F::Classification), "A");
}

// The expected figure tells which rate was taken: 120 is RateI, 100 RateA, 95 the price list's
// RateC, 90 RateB, 80 RateG and 70 RateF. The ICU, sponsored and ER rows keep the cash-basis
// setting off, so their prices come from the patient's situation and not from the basis.
TEST(CashExamPricing, ThePriceFollowsThePatientTypeAndTheDepartmentsCashRules)
{
    struct Case
    {
        // The defaults describe a walk-in with no setting on, so the first row needs just a name.
        // The rows are filled by position, so a new field placed between these would shift their
        // values.
        const char *name;
        P type = P::WalkIn;
        bool settingOn = false;          // the cash-basis setting of the case's patient type
        const char *basis = "1";
        const char *roomClass = "C";
        const char *line = "XR";
        bool icuSetting = false;
        // With RateI null, an ER patient falls back to RateB, 90.00, under the ER cash rate, and
        // to 100.00 without it.
        bool er = false, erCash = false, rateINull = false;
        bool sponsored = false;
        const char *price = "100.00";
    };
    const Case cases[] = {
        {"walk-in, setting off"},
        {"basis 1", P::WalkIn, true, "1", "C", "XR", false, false, false, false, false, "80.00"},
        {"basis 2", P::WalkIn, true, "2", "C", "XR", false, false, false, false, false, "100.00"},
        {"basis empty reads 1", P::WalkIn, true, "", "C", "XR", false, false, false, false, false, "80.00"},
        {"basis not a number reads 1", P::WalkIn, true, "x", "C", "XR", false, false, false, false, false, "80.00"},
        {"basis 3, class C", P::WalkIn, true, "3", "C", "XR", false, false, false, false, false, "95.00"},
        {"basis 3, no class", P::WalkIn, true, "3", "", "XR", false, false, false, false, false, "100.00"},
        {"basis 3, lower-case c", P::WalkIn, true, "3", "c", "XR", false, false, false, false, false, "95.00"},
        {"out-patient, his setting on", P::Outpatient, true, "1", "C", "XR", false, false, false, false, false, "80.00"},
        {"in-patient, his setting on", P::Inpatient, true, "1", "C", "XR", false, false, false, false, false, "80.00"},
        // The other revenue of an X-ray department: out-patients never, the others always.
        {"other revenue, out-patient", P::Outpatient, true, "1", "C", "MM", false, false, false, false, false, "100.00"},
        {"other revenue, walk-in setting off", P::WalkIn, false, "1", "C", "MM", false, false, false, false, false,
         "80.00"},
        {"ICU under setting 24", P::Inpatient, false, "2", "G", "XR", true, false, false, false, false, "80.00"},
        {"a lower-case g is no ICU", P::Inpatient, false, "2", "g", "XR", true, false, false, false, false, "100.00"},
        {"class G without setting 24", P::Inpatient, false, "2", "G", "XR", false, false, false, false, false, "100.00"},
        {"sponsored", P::WalkIn, false, "1", "C", "XR", false, false, false, false, true, "70.00"},
        {"ER with the ER cash rate", P::WalkIn, false, "1", "C", "XR", false, true, true, false, false, "120.00"},
        {"ER with the ER cash rate, no RateI", P::WalkIn, false, "1", "C", "XR", false, true, true, true, false,
         "90.00"},
        {"ER without the ER cash rate", P::WalkIn, false, "1", "C", "XR", false, true, false, false, false, "120.00"},
        {"ER without either rate", P::WalkIn, false, "1", "C", "XR", false, true, false, true, false, "100.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window stays in XR whatever the line's department, which is what makes an MM line
        // other revenue of an X-ray department.
        Cash cash(c.line, "XRAY", "XR");
        core::DepartmentSetup &setup = core::state().setup;
        core::state().department.RevenueCashBasis = c.basis;
        // Just the setting of the case's own patient type is switched on. If the engine consulted
        // another type's setting it would find it off, and the 80.00 rows would give 100.00.
        setup.SetupEvaluCashBaseWalkIn = c.settingOn && c.type == P::WalkIn;
        setup.SetupEvaluCashBaseOPD = c.settingOn && c.type == P::Outpatient;
        setup.SetupEvaluCashBaseIPD = c.settingOn && c.type == P::Inpatient;
        setup.SetupERCash = c.erCash;
        setup.SetupVelmoraCash = c.sponsored;
        core::state().ris.RisSetting24 = c.icuSetting;
        cash.host.patientType = c.type;
        cash.ports.roomClass["W1"] = c.roomClass;
        if (c.er)
            cash.ports.er << "W1";
        if (c.sponsored)
            cash.ports.sponsored << "W1";
        if (c.rateINull) {
            for (const int kind : {K::XRayExams, K::OtherRevenueItems}) {
                // The old filler is copied before its slot is overwritten; a filler that called
                // whatever the slot holds would end up calling itself.
                const auto fill = cash.search.answers[{kind, "E1"}].fill;
                cash.search.answers[{kind, "E1"}].fill = [fill](FakeCodeSearch &f) {
                    // The old filler runs first, because it sets RateI to 120 and would otherwise
                    // undo the null values.
                    fill(f);
                    f.XRayExamRecord.RateI = QVariant();
                    f.OtherRevenueRecord.RateI = QVariant();
                };
            }
        }
        ASSERT_TRUE(cash.price());
        EXPECT_EQ(cash.line.text(F::Price), c.price);
        EXPECT_EQ(cash.line.text(F::RegularPrice), c.price);
    }
}

// Portable ticked, the line keeps the exam's regular price: the department's portable mark-up
// adds the surcharge once, in the Amount.
TEST(CashExamPricing, PortableKeepsTheRegularPrice)
{
    Cash cash;
    cash.host.tick(Box::Portable);
    // 15050 cents is expected as 150.5 in the fee column, which drops the trailing zero, while the
    // price columns keep two decimals.
    cash.ports.readerFees["E1"] = Money::fromCents(15050);
    ASSERT_TRUE(cash.price());
    EXPECT_EQ(cash.line.text(F::Price), "100.00");
    EXPECT_EQ(cash.line.text(F::RegularPrice), "100.00");
    // The portable price is the regular 100.00 and half as much again. The leading blank belongs
    // to the compared text.
    EXPECT_EQ(cash.line.text(F::PortablePrice), " 150.00");
    EXPECT_EQ(cash.line.text(F::ReaderFee), "150.5");
    EXPECT_EQ(cash.line.text(F::Code), "E1");
    EXPECT_EQ(cash.line.text(F::Description), "CHEST PA");
}

TEST(CashExamPricing, TheStepsLeaveTheirMarks)
{
    // Open quantity: the flag and the Quantity column follow the price list; no row keeps the flag.
    struct OpenCase
    {
        // An empty optional means no row in openQuantities, which is not the same as a row saying
        // false: false locks the column, while no row leaves the lock as it was.
        std::optional<bool> open;
        const char *itemOpen;
        bool initiallyLocked, quantityLocked;
    };
    // The first two rows start with the lock opposite to the expected one, so a step that did
    // nothing would fail; the last two try both starting values without a row.
    const OpenCase openCases[] = {
        {true, "1", true, false},
        {false, "0", false, true},
        {std::nullopt, "0", true, true},
        {std::nullopt, "0", false, false},
    };
    for (const OpenCase &c : openCases) {
        SCOPED_TRACE(std::string(c.itemOpen) + (c.open ? " row" : " no row"));
        Cash cash;
        // The key here is code, then department; priceList takes the department first.
        if (c.open)
            cash.ports.openQuantities[{"E1", "XR"}] = *c.open;
        std::vector<bool> &locked = cash.engine.flags().ColumnLocked;
        const std::size_t quantity = std::size_t(cash.engine.layout().column(F::Quantity));
        locked[quantity] = c.initiallyLocked;
        ASSERT_TRUE(cash.price());
        EXPECT_EQ(core::state().handover.ItemOpenQuantity, c.itemOpen);
        // An element of a vector of bool is a proxy object, so it is converted to a plain bool for
        // the comparison.
        EXPECT_EQ(bool(locked[quantity]), c.quantityLocked);
    }
    // The editable-amount mark: "Y" only for a record whose FixRate is "N".
    for (const char *fixRate : {"N", "Y", ""}) {
        SCOPED_TRACE(fixRate);
        Cash cash;
        const auto fill = cash.search.answers[{K::XRayExams, "E1"}].fill;
        // The exam's own filler empties the record, so FixRate has to be set after it has run.
        cash.search.answers[{K::XRayExams, "E1"}].fill = [fill, fixRate](FakeCodeSearch &f) {
            fill(f);
            f.XRayExamRecord.FixRate = fixRate;
        };
        ASSERT_TRUE(cash.price());
        // The column holds the opposite of the record's field, and an empty FixRate counts like
        // "Y": the mark is then "N".
        EXPECT_EQ(cash.line.text(F::FixedRate), QString(fixRate) == "N" ? "Y" : "N");
    }
}

// Each block has its own fixture, since messages and flags from one attempt would blur the next.
// The outcomes are signalled in different ways: a flag in the handover state, a message at the
// host, or an exception that leaves ValidateExams.
TEST(CashExamPricing, RefusalsAndFailuresLeaveTheLineAsItWas)
{
    // Not found: the invalid-code message is asked for; a cancelled list asks for nothing.
    {
        Cash cash;
        EXPECT_FALSE(cash.price("ZZ"));
        EXPECT_TRUE(core::state().handover.ShowInvalidCodeMessage);
        EXPECT_TRUE(cash.host.messages.isEmpty());
    }
    {
        Cash cash;
        // Not found, cancelled, and no filler. The second flag is what sets this apart from an
        // unknown code such as ZZ.
        cash.search.answers[{K::XRayExams, "CH"}] = {false, true, {}};
        EXPECT_FALSE(cash.price("CH"));
        EXPECT_FALSE(core::state().handover.ShowInvalidCodeMessage);
    }
    // The same exam on another line of the department: refused, and the line keeps nothing of the
    // exam it held, so no amount stays in the total.
    {
        Cash cash;
        ChargeLine other(cash.grid, cash.engine.layout(), 2);
        other.setText(F::Department, "XR");
        other.setText(F::Code, "E1");
        // Old contents are put on the line first, so that the empty columns checked below prove a
        // clearing and not merely a line that was never filled.
        cash.line.setText(F::Description, "OLD");
        cash.line.setText(F::Amount, "650.00");
        EXPECT_FALSE(cash.price());
        EXPECT_EQ(cash.host.messages, QStringList{"Exam already selected."});
        EXPECT_EQ(cash.host.prompts[0].title, "Vezarorizi Ruzader Azaduz");
        EXPECT_EQ(cash.host.prompts[0].style, core::Exclamation);
        EXPECT_EQ(cash.line.text(F::Code), "");
        EXPECT_EQ(cash.line.text(F::Description), "");
        EXPECT_EQ(cash.line.text(F::Price), "");
        EXPECT_EQ(cash.line.text(F::Amount), "");
        // The refusal makes the host leave and enter a cell once each; a second round would show
        // up in these counts.
        EXPECT_EQ(cash.host.cellLeaves, 1);
        EXPECT_EQ(cash.host.cellEntries, 1);
        EXPECT_FALSE(core::state().handover.ShowInvalidCodeMessage);
    }
    // The same code under another department is another exam.
    {
        Cash cash;
        ChargeLine other(cash.grid, cash.engine.layout(), 2);
        other.setText(F::Department, "CT");
        other.setText(F::Code, "E1");
        EXPECT_TRUE(cash.price());
    }
    // A database error in a step: the line as it was, the error to the window's boundary.
    {
        Cash cash;
        // The failing rate lookup throws out of price(). The old description must survive it, so
        // the engine has to finish the lookup before it writes to the line.
        cash.ports.failRates = true;
        cash.line.setText(F::Description, "OLD");
        EXPECT_THROW(cash.price(), std::runtime_error);
        EXPECT_EQ(cash.line.text(F::Description), "OLD");
        EXPECT_EQ(cash.line.text(F::Price), "");
    }
}

// Compares the exact list of setup switches, order included. With unified sections the department
// and its setup follow the mark-up; without them the mark-up alone is switched.
TEST(CashExamPricing, TheLinePricesUnderItsOwnDepartment)
{
    struct Case
    {
        bool unified;
        const char *lineRevenue;
        QStringList switches;
    };
    const Case cases[] = {
        {true, "XR", {"markup XR", "department XR", "setup XR"}},
        {false, "XR", {"markup XR"}},
        {false, "", {"markup XR"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.unified ? "unified " : "") + c.lineRevenue);
        Cash cash;
        core::state().setup.SetupUnifiedSections = c.unified;
        // Even with this left empty the switch is expected for XR, which the line's department
        // column and the current revenue both still hold.
        core::state().handover.LineRevenueID = c.lineRevenue;
        ASSERT_TRUE(cash.price());
        EXPECT_EQ(cash.ports.switches, c.switches);
        EXPECT_TRUE(cash.search.SearchMode);
    }
}

// The fee is chosen by a letter. Class C has its own, 30; J or no class falls back to I, 90, for
// an ER patient and to A, 10, for another patient.
TEST(CashExamPricing, TheReadersFeeFollowsTheRoomClassAndTheSite)
{
    struct Case
    {
        const char *name;
        const char *roomClass;
        bool er;
        const char *site;
        const char *code;
        const char *fee;
    };
    const Case cases[] = {
        {"class C", "C", false, "MNL", "E1", "30"},
        {"class J, ER patient", "J", true, "MNL", "E1", "90"},
        {"class J, other patient", "J", false, "MNL", "E1", "10"},
        {"no class, ER patient", "", true, "MNL", "E1", "90"},
        {"no class, other patient", "", false, "MNL", "E1", "10"},
        {"lower-case c is no class", "c", false, "MNL", "E1", "10"},
        // This site reads the columns A to G only: H, and I for the emergency fallback, give none.
        {"WOBE, class H", "H", false, "WOBE", "E1", "0"},
        {"WOBE, ER fallback", "", true, "WOBE", "E1", "0"},
        {"WOBE, class C", "C", false, "WOBE", "E1", "30"},
        // The fee is read for the code as it stands: its letters and leading zeros count.
        {"code with letters", "C", false, "MNL", "CT001", "40"},
        {"code with a leading zero", "C", false, "MNL", "0123", "50"},
        {"no price-list row", "C", false, "MNL", "NOFEE", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Cash cash;
        core::state().hospital.SiteCode = c.site;
        cash.ports.roomClass["W1"] = c.roomClass;
        if (c.er)
            cash.ports.er << "W1";
        for (const auto &[letter, pesos] : {std::pair{"A", 10}, {"C", 30}, {"H", 80}, {"I", 90}})
            cash.ports.classReaderFees[{"E1", letter}] = Money::fromCents(pesos * 100);
        cash.ports.classReaderFees[{"CT001", "C"}] = Money::fromCents(4000);
        cash.ports.classReaderFees[{"0123", "C"}] = Money::fromCents(5000);
        // A decoy: if the code 0123 were turned into a number on the way, the fee would be 99 and
        // not the expected 50.
        cash.ports.classReaderFees[{"123", "C"}] = Money::fromCents(9900);
        const QString code = c.code;
        // The answer is stored under the row's own code, captured by value, so codes other than E1
        // are found as well.
        cash.search.answers[{K::XRayExams, code}] = {true, false, [code](FakeCodeSearch &f) {
                                                         fillRecord(f.XRayExamRecord);
                                                         f.XRayExamRecord.ResultCode = code;
                                                     }};
        // A code with no fee is still priced; its fee column reads 0.
        ASSERT_TRUE(cash.price(code));
        EXPECT_EQ(cash.line.text(F::ReaderFee), c.fee);
    }
}

// Code 0 is accepted and clears both name and fee. A known doctor sets code and name but leaves
// the fee of 150 alone, and an unknown one keeps the old code and loses the name.
TEST(CashExamPricing, AReaderCodeFillsTheReaderColumns)
{
    struct Case
    {
        const char *typed;
        bool valid;
        const char *code, *name, *fee;
    };
    const Case cases[] = {
        {"0", true, "0", "", "0"},
        {"R1", true, "R1", "DR. LAST, FIRST", "150"},
        // Refused: the reader on the line is no doctor found any more.
        {"R9", false, "OLD", "", "150"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Cash cash;
        cash.ports.doctors["R1"] = {"R1", "LAST", "FIRST"};
        cash.line.setText(F::ReaderCode, "OLD");
        cash.line.setText(F::ReaderName, "DR. OLD, READER");
        cash.line.setText(F::ReaderFee, "150");
        QString typed = c.typed;
        EXPECT_EQ(cash.engine.ValidateReader(typed), c.valid);
        EXPECT_EQ(cash.line.text(F::ReaderCode), c.code);
        EXPECT_EQ(cash.line.text(F::ReaderName), c.name);
        EXPECT_EQ(cash.line.text(F::ReaderFee), c.fee);
    }
}

TEST(CashExamPricing, APricedLineTakesThePortableSurchargeOnce)
{
    // Whenever Portable is ticked, before the line is priced or after: the regular price, and
    // the department's portable mark-up ("*" 0.5) once in the Amount; unticked, the price alone.
    // A price the user typed stays as typed.
    struct Case
    {
        const char *name;
        bool tickedWhenPriced;
        const char *typedPrice;
        bool tickedAfter;
        const char *price, *amount;
    };
    const Case cases[] = {
        {"unticked after", true, nullptr, false, "100.00", "100.00"},
        {"ticked after", false, nullptr, true, "100.00", "150.00"},
        {"ticked throughout", true, nullptr, true, "100.00", "150.00"},
        {"typed price, ticked after", false, "120.00", true, "120.00", "180.00"},
        {"typed price, unticked after", true, "120.00", false, "120.00", "120.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Cash cash;
        // The value comes first, then the operator: "*" with 0.5 adds half the price, so 100.00
        // becomes 150.00 and a typed 120.00 becomes 180.00.
        cash.engine.settings().Portable = {markupValue(0.5), "*"};
        cash.host.tick(Box::Portable, c.tickedWhenPriced);
        ASSERT_TRUE(cash.price());
        // With a quantity of one, the Amount shows the unit price and its surcharge directly.
        cash.line.setText(F::Quantity, "1");
        if (c.typedPrice)
            cash.line.setText(F::Price, c.typedPrice);
        // The mark-ups are worked out twice, with the tick possibly changed in between. The Amount
        // must be rebuilt from Price: building on the earlier Amount would give 225.00 for the row
        // ticked throughout.
        cash.engine.InitMarkUps(1);
        cash.host.tick(Box::Portable, c.tickedAfter);
        cash.engine.InitMarkUps(1);
        EXPECT_EQ(cash.line.text(F::Price), c.price);
        EXPECT_EQ(cash.line.text(F::Amount), c.amount);
        EXPECT_EQ(cash.host.total(TotalBox::Gross), c.amount);
    }
}
