/*
 * Checks how a PricingEngine loads a department's surcharge settings and works out from the clock,
 * the calendar and the ward request which surcharges apply, in four window variants. Each test
 * builds an Engine around fake ports and a recording host, puts rows into the ports, calls the
 * engine and reads back its settings, its flags or what the host recorded. The current department
 * sits in the global core::state(), which the Engine constructor overwrites, so a test picks
 * another department after building the Engine. Tests that change the site or the start-up holiday
 * call core::resetState() before each case.
 */
#include "pricing/ConditionEvaluator.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "support/windows/FakePricingPorts.h"
#include "support/windows/RecordingPricingHost.h"
#include "support/MarkupValue.h"

#include <gtest/gtest.h>

using namespace pricing;

namespace {

using Row = QHash<QString, QString>;

// A setup row with every surcharge set, as the tests start from.
Row fullRow()
{
    // Stat's surcharge is stored under "Markup" and "MarkUpOperator", Portable's under "PMarkUp"
    // and plain "Operator", so a case that changes "Markup" changes Stat. Flags come in two
    // spellings, "1" and "True", and both have to read as true.
    return {{"HighestMarkUpLimit", "250"}, {"HMarkUpLimitOperator", "+"}, {"BeyondRegHrsMarkUp", "100"},
            {"BeyondRegHrsMarkUpOperator", "+"}, {"BeyondRegHrsFrom", "08:00:00"}, {"BeyondRegHrsTo", "17:00:00"},
            {"Markup", "200"}, {"MarkUpOperator", "+"}, {"PMarkUp", "0.5"}, {"Operator", "*"},
            {"ERPatientMarkUp", "150"}, {"ERPatientOperator", "+"}, {"HolidayMarkUp", "100"},
            {"HolidayOperator", "-"}, {"CompanyMarkUp", "10"}, {"company", "3"}, {"ExStat", "1"},
            {"ExPortable", "0"}, {"ExBeyond", "True"}, {"ExER", "0"}, {"ExHoliday", "0"}, {"ItemReader", "1"},
            {"ItemPF", "0"}, {"SupplyNoPrice", "1"}, {"AllowZeroOnHand", "1"}, {"AllowERRate", "1"}};
}

// The row is taken by value, so the caller's row stays as it was. A key in the changes replaces
// the row's value or is added if the row lacks it.
Row with(Row row, const Row &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

struct Engine
{
    // The grid takes its column count from the variant's own layout, so that the engine finds
    // every column it addresses in that window.
    explicit Engine(const PricingVariant &variant)
        : grid(2, ChargeLineLayout(variant.layout, {}).cols()), engine(variant, host, grid, ports.ports())
    {
        // The department is set before reset({}), which therefore already runs for XR. Anything a
        // test wrote to these two fields before building the Engine is lost here.
        core::state().department.CurrentRevenueID = "XR";
        core::state().department.CurrentDepartmentForm = "frmXray";
        engine.reset({});
    }

    // Members are built in the order declared here, whatever the initializer list says. The engine
    // is handed the host, the grid and the ports, so it has to stay last.
    RecordingPricingHost host;
    FakePricingPorts ports;
    MemoryChargeGrid grid;
    PricingEngine engine;
};

// These are function pointers, so case tables can hold them and a test can ask which window it
// runs by comparing addresses, as in variant == Account.
const auto In = &inPatientVariant;
const auto Out = &outPatientVariant;
const auto Assess = &assessmentVariant;
const auto Account = &chargeAccountVariant;

} // namespace

TEST(MarkupSettings, GetMarkUpsReadsTheDepartmentsRowAsEachWindowHoldsIt)
{
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        Row changes;
        // The expected values after loading. Portable, Holiday and the hours have no column here
        // because they must come out the same in every case.
        double limit, beyond, stat;
        const char *statOperator;
        const char *companyMode;
    };
    // Halves to even differs from the usual rounding just at some values: 2.5 gives 2 where
    // rounding half up would give 3, while 3.5 gives 4 either way. The row's "company" value
    // arrives as CompanyMode in the out-patient cases and stays empty in the others.
    const Case cases[] = {
        {"in as stored", In, {{"HighestMarkUpLimit", "2.5"}, {"BeyondRegHrsMarkUp", "0.4"}}, 2.5, 0.4, 200, "+", ""},
        // Whole numbers, halves to the even one.
        {"out whole numbers", Out, {{"HighestMarkUpLimit", "2.5"}, {"BeyondRegHrsMarkUp", "3.5"}}, 2, 4, 200, "+",
         "3"},
        {"account whole numbers", Account, {{"HighestMarkUpLimit", "0.4"}, {"BeyondRegHrsMarkUp", "2.5"}}, 0, 2, 200,
         "+", ""},
        {"assess as stored", Assess, {{"HighestMarkUpLimit", "3.5"}}, 3.5, 100, 200, "+", ""},
        // A value that is no number reads as 0, the rest of the row is read all the same.
        {"not a number", Out, {{"Markup", "12abc"}, {"HighestMarkUpLimit", ""}}, 0, 100, 0, "+", "3"},
        {"empty operator", In, {{"MarkUpOperator", ""}}, 250, 100, 200, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the Engine, whose constructor writes its department into the same
        // state.
        core::resetState();
        Engine e(c.variant());
        e.ports.setupRows["XR"] = with(fullRow(), c.changes);
        e.engine.GetMarkUps();
        const MarkupSettings &s = e.engine.settings();
        EXPECT_EQ(s.HighestMarkUpLimit.value, markupValue(c.limit));
        EXPECT_EQ(s.BeyondRegHrsMarkUp.value, markupValue(c.beyond));
        EXPECT_EQ(s.Stat.value, markupValue(c.stat));
        EXPECT_EQ(s.Stat.op, c.statOperator);
        // Portable keeps its 0.5 in the out-patient and account windows too, so their rounding to
        // whole numbers must not spread to this value.
        EXPECT_EQ(s.Portable.value, markupValue(0.5));
        EXPECT_EQ(s.Holiday.op, "-");
        EXPECT_EQ(s.BeyondRegHrsFrom, QTime(8, 0));
        EXPECT_EQ(s.CompanyMarkUp, markupValue(10));
        EXPECT_EQ(s.CompanyMode, c.companyMode);
        // "1" and "True" in the row give true, "0" gives false.
        EXPECT_TRUE(s.exempt.stat);
        EXPECT_TRUE(s.exempt.beyond);
        EXPECT_FALSE(s.exempt.portable);
        // Every window reads the department's whole setup record again with its surcharges.
        EXPECT_EQ(e.ports.reloads, QStringList{"XR"});
        // A value that is no number is taken as 0 without telling the user.
        EXPECT_TRUE(e.host.messages.isEmpty());
    }
}

// An empty markup counts as zero just as "0" does. What the first department switched off stays
// off after a change to a department whose markups are not zero.
TEST(MarkupSettings, ZeroMarkupsDisableOrHideTheirBoxesForTheWindowsLife)
{
    for (const auto variant : {In, Out, Assess, Account}) {
        SCOPED_TRACE(variant().name.toStdString());
        core::resetState();
        Engine e(variant());
        e.ports.setupRows["XR"] = with(fullRow(), {{"PMarkUp", "0"}, {"Markup", ""}});
        e.ports.setupRows["CT"] = fullRow();
        e.engine.GetMarkUps();
        // CT's row has both markups set, so this second read would expose an engine that gives the
        // boxes back.
        core::state().department.CurrentRevenueID = "CT";
        e.engine.GetMarkUps();
        // The charge-account window hides the boxes and the other three disable them. The set of
        // the other kind has to stay empty.
        const auto &switched = variant == Account ? e.host.hidden : e.host.disabled;
        const auto &untouched = variant == Account ? e.host.disabled : e.host.hidden;
        EXPECT_EQ(switched, (std::set<Box>{Box::Portable, Box::Stat}));
        EXPECT_TRUE(untouched.empty());
    }
}

// XR has no row in this test. A window that has loaded CT's settings keeps them when it moves to
// XR, so Stat still reads 200 and not 0.
TEST(MarkupSettings, WithoutASetupRowTheSettingsStayOrTheAssessmentClosesAtItsOpening)
{
    for (const auto variant : {In, Out, Account}) {
        SCOPED_TRACE(variant().name.toStdString());
        Engine e(variant());
        e.ports.setupRows["CT"] = fullRow();
        core::state().department.CurrentRevenueID = "CT";
        e.engine.GetMarkUps();
        core::state().department.CurrentRevenueID = "XR";
        e.engine.EvaluateMarkUps();
        EXPECT_EQ(e.engine.settings().Stat.value, markupValue(200));
        EXPECT_FALSE(e.host.closed);
        EXPECT_TRUE(e.host.messages.isEmpty());
    }

    Engine opening(assessmentVariant());
    // The assessment window opens with no settings loaded at all, and here the missing row both
    // shows the message and closes the window.
    opening.engine.EvaluateMarkUps();
    EXPECT_TRUE(opening.host.closed);
    EXPECT_EQ(opening.host.messages,
              QStringList("There was a problem loading markup values under revenue 'XR' .Please contact IT "
                          "Department for setting assistance."));

    // Later, at a cell entry, the window and its lines stay.
    Engine later(assessmentVariant());
    later.ports.setupRows["CT"] = fullRow();
    core::state().department.CurrentRevenueID = "CT";
    later.engine.GetMarkUps();
    core::state().department.CurrentRevenueID = "XR";
    // The same missing row met through GetMarkUps, after CT's settings were loaded, gives one
    // message and keeps the window open with CT's values.
    later.engine.GetMarkUps();
    EXPECT_FALSE(later.host.closed);
    EXPECT_EQ(later.host.messages.size(), 1);
    EXPECT_EQ(later.engine.settings().Stat.value, markupValue(200));
}

// A department without options leaves the last loaded ones in place, so it is reset({}) that keeps
// one opening's option markup out of the next.
TEST(MarkupSettings, OptionMarkupIsTheDepartmentsAndStartsEmptyAtEveryOpening)
{
    Engine e(outPatientVariant());
    e.ports.options["XR"] = {"15", "*"};
    e.engine.LoadMarkUpOptions();
    EXPECT_EQ(e.engine.settings().MarkUpOptionValue, markupValue(15));
    EXPECT_EQ(e.engine.settings().MarkUpOptionOperator, "*");
    // US has no options in the ports, so this load finds nothing and the 15 from XR stays.
    core::state().department.CurrentRevenueID = "US";
    e.engine.LoadMarkUpOptions();
    EXPECT_EQ(e.engine.settings().MarkUpOptionValue, markupValue(15));
    // After the reset the load still finds nothing for US, which leaves the zero amount and the
    // empty operator of a fresh opening.
    e.engine.reset({});
    e.engine.LoadMarkUpOptions();
    EXPECT_EQ(e.engine.settings().MarkUpOptionValue, Money());
    EXPECT_EQ(e.engine.settings().MarkUpOptionOperator, "");
}

// The cases fit one rule: a time strictly between the earlier and the later bound is regular, and
// the rest, both bounds included, is beyond. With 08:00 and 17:00, 12:00 is regular and 08:00 is
// beyond. Equal bounds have nothing between them, so 12:00 is beyond for 09:00 to 09:00.
TEST(MarkupSettings, BeyondRegularHoursIsOneRuleEverywhere)
{
    struct Case
    {
        QTime from, to, time;
        bool beyond;
    };
    const Case cases[] = {
        {QTime(8, 0), QTime(17, 0), QTime(7, 59, 59), true},
        {QTime(8, 0), QTime(17, 0), QTime(8, 0), true},
        {QTime(8, 0), QTime(17, 0), QTime(12, 0), false},
        {QTime(8, 0), QTime(17, 0), QTime(17, 0), true},
        {QTime(8, 0), QTime(17, 0), QTime(23, 0), true},
        // Bounds the other way round: a beyond-hours period across midnight.
        {QTime(17, 0), QTime(8, 0), QTime(23, 0), true},
        {QTime(17, 0), QTime(8, 0), QTime(12, 0), false},
        {QTime(17, 0), QTime(8, 0), QTime(8, 0), true},
        {QTime(17, 0), QTime(8, 0), QTime(17, 0), true},
        {QTime(9, 0), QTime(9, 0), QTime(12, 0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.from.toString() + " " + c.to.toString() + " " + c.time.toString()).toStdString());
        EXPECT_EQ(ConditionEvaluator::beyondRegularHours(c.time, c.from, c.to), c.beyond);
        for (const auto variant : {In, Out, Assess, Account}) {
            Engine e(variant());
            // The extra 250 ms check that ValidateTime compares whole seconds. At 08:00:00.250
            // with hours from 08:00 to 17:00, a comparison with milliseconds would land inside the
            // regular hours and miss the expected true.
            e.ports.now = QDateTime(QDate(2026, 12, 14), c.time.addMSecs(250));
            // The bounds are written straight into the settings, so no setup row and no GetMarkUps
            // call is needed.
            e.engine.settings().BeyondRegHrsFrom = c.from;
            e.engine.settings().BeyondRegHrsTo = c.to;
            e.engine.ValidateTime();
            EXPECT_EQ(e.engine.BeyondRegHrsActive, c.beyond);
        }
    }
}

// Just the opening hour is empty. In each window the flag stays off, and the in-patient window
// also stops the entry with a message that names the current department form.
TEST(MarkupSettings, UnreadableHoursStopTheInPatientEntryAndLeaveTheOthersSilent)
{
    core::state().department.CurrentDepartmentForm = "frmXray";
    for (const auto variant : {In, Out, Assess, Account}) {
        SCOPED_TRACE(variant().name.toStdString());
        Engine e(variant());
        e.ports.setupRows["XR"] = with(fullRow(), {{"BeyondRegHrsFrom", ""}});
        // 23:00 lies after the row's 17:00, so a check that looked at the closing hour alone would
        // set the flag.
        e.ports.now = QDateTime(QDate(2026, 12, 14), QTime(23, 0));
        e.engine.GetMarkUps();
        e.engine.ValidateTime();
        EXPECT_FALSE(e.engine.BeyondRegHrsActive);
        const bool inPatient = variant == In;
        EXPECT_EQ(e.host.entryDisabled, inPatient);
        EXPECT_EQ(e.host.messages,
                  inPatient ? QStringList("Please provide setup for frmXray. Please contact IT department for details.")
                            : QStringList());
    }
}

TEST(MarkupSettings, SundaysAndHolidaysTickHolidayByEachWindowsRule)
{
    // The Sunday case has no holiday rows, so its tick can come from the weekday alone.
    const QDate sunday(2026, 12, 13), monday(2026, 12, 14);
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        QDate today;
        std::vector<FakePricingPorts::Holiday> holidays;
        bool holidayMarkUpActive;
        bool ticked;
    };
    // A holiday matches on its full date, year included. The second member of a holiday row says
    // whether it is in force, which the in-patient window respects and the account window does
    // not.
    const Case cases[] = {
        {"sunday", In, sunday, {}, false, true},
        {"plain monday", In, monday, {{QDate(2026, 1, 1), true}}, false, false},
        // Every fixed holiday is compared, not only the first the server returns.
        {"holiday on the second row", In, monday, {{QDate(2026, 1, 1), true}, {monday, true}}, false, true},
        {"an earlier year's date", Out, monday, {{QDate(2025, 12, 14), true}}, false, false},
        {"holiday not in force", In, monday, {{monday, false}}, false, false},
        {"holiday not in force, account", Account, monday, {{monday, false}}, false, true},
        // The start-up's holiday: with a holiday row in every window; in IsSunday in two.
        {"start-up holiday, in", In, monday, {{QDate(2026, 1, 1), true}}, true, true},
        {"start-up holiday without rows, in", In, monday, {}, true, false},
        {"start-up holiday without rows, assess", Assess, monday, {}, true, false},
        {"start-up holiday without rows, out", Out, monday, {}, true, true},
        {"start-up holiday without rows, account", Account, monday, {}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::resetState();
        // Set before the Engine is built, so that its reset({}) already runs with the flag in
        // place.
        core::state().handover.HolidayMarkUpActive = c.holidayMarkUpActive;
        Engine e(c.variant());
        e.ports.now = QDateTime(c.today, QTime(10, 0));
        e.ports.holidays = c.holidays;
        // Both checks can tick the same box, so the result is read after the two have run.
        e.engine.IsSunday();
        e.engine.ValidateHoliday();
        EXPECT_EQ(e.host.box(Box::Holiday), c.ticked);
    }
}

TEST(MarkupSettings, AWardRequestsMarksTickStatByEachWindowsRule)
{
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        const char *site;
        // An empty optional means the ports hold no row for the request, which is not the same as
        // a row with empty marks.
        std::optional<WardRequestMarks> request;
        // The tick before the call separates "left alone" from "cleared": without a request row a
        // ticked Stat stays, while a ward station such as ICU at ZUB takes the tick away even
        // though the request says "Y".
        bool statBefore;
        bool stat, holiday;
    };
    const Case cases[] = {
        {"STAT request", In, "RIV", WardRequestMarks{"Y", "ICU"}, false, true, false},
        {"lower-case y is no STAT", In, "RIV", WardRequestMarks{"y", "2W"}, false, false, false},
        {"no request row", In, "RIV", std::nullopt, true, true, false},
        {"ZUB ward station", In, "ZUB", WardRequestMarks{"Y", "ICU"}, true, false, false},
        {"ZUB other station", In, "ZUB", WardRequestMarks{"Y", "2W"}, false, true, false},
        {"ZUB ER without STAT: a holiday", In, "ZUB", WardRequestMarks{"", "ER"}, false, false, true},
        {"out ZUB ER without STAT", Out, "ZUB", WardRequestMarks{"", "ER"}, false, false, false},
        {"out ZUB ward station", Out, "ZUB", WardRequestMarks{"Y", "PICU"}, true, false, false},
        {"assess has no STAT check", Assess, "RIV", WardRequestMarks{"Y", "2W"}, false, false, false},
        {"account no site rules", Account, "ZUB", WardRequestMarks{"Y", "ICU"}, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::resetState();
        core::state().hospital.SiteCode = c.site;
        Engine e(c.variant());
        // The request number on the host has to equal the key in the ports, or the marks would not
        // be found.
        e.host.requestNum = "R100";
        e.host.tick(Box::Stat, c.statBefore);
        if (c.request)
            e.ports.wardRequests["R100"] = *c.request;
        e.engine.ValidateStat();
        EXPECT_EQ(e.host.box(Box::Stat), c.stat);
        EXPECT_EQ(e.host.box(Box::Holiday), c.holiday);
    }
}

// The tick depends on station, site and window together: at ZUB the in-patient window ticks ER and
// the out-patient window does not, though the latter does so at RIV.
TEST(MarkupSettings, ValidateERTicksERForTheERStation)
{
    struct Case
    {
        const PricingVariant &(*variant)();
        const char *site, *station;
        bool er;
    };
    const Case cases[] = {{In, "ZUB", "ER", true},     {Out, "ZUB", "ER", false}, {Out, "RIV", "ER", true},
                          {Account, "RIV", "ER", true}, {Assess, "RIV", "ER", false}, {In, "RIV", "ICU", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant().name.toStdString() + " " + c.site + " " + c.station);
        core::resetState();
        core::state().hospital.SiteCode = c.site;
        Engine e(c.variant());
        e.host.requestNum = "R100";
        // The STAT mark is left empty, so the tick can come from the station alone.
        e.ports.wardRequests["R100"] = {"", c.station};
        e.engine.ValidateER();
        EXPECT_EQ(e.host.box(Box::ERPatient), c.er);
    }
}
