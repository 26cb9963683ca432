/*
 * Drives PricingEngine through the code cells of a charge grid and checks what it leaves in the
 * line, the cursor, the column locks, the host and the shared state. Desk joins the engine to an
 * in-memory grid and to fakes that answer look-ups from tables and record what was asked of them.
 * A case arranges the fakes and the line, enters a code or makes a move, then reads the results
 * back. The engine also works from core::state(), a global that each Desk resets and refills. The
 * in-patient window is the default; the last test goes through the points where the other windows
 * differ.
 */
#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "support/FakeCodeSearch.h"
#include "support/windows/FakePricingPorts.h"
#include "support/windows/RecordingPricingHost.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace pricing;
using F = ChargeField;
using K = Searchlet::clsCodeSearch;

namespace {

// A request grid of the X-ray department (setup row on file) for a patient in a class C room:
// exam X1 on the price list (1200.00 for class C, a fixed rate), doctor D2 in the code search, radiologist D1
// in the doctor look-up, the revenue codes XR, CT, MD and the supplies SP (location 21). The
// reader and professional-fee columns are shown.
struct Desk
{
    // The order of these members matters. The engine is built from host and grid, and withSearch()
    // reads ports and search while that happens, so the engine has to stay last.
    RecordingPricingHost host;
    FakeCodeSearch search;
    FakePricingPorts ports;
    MemoryChargeGrid grid;
    PricingEngine engine;

    explicit Desk(const PricingVariant &variant = inPatientVariant(), int rows = 2)
        : grid(rows, ChargeLineLayout(variant.layout, {}).cols()), engine(variant, host, grid, withSearch())
    {
        // The state outlives a Desk, so without this reset a site code or setup option set by one
        // case would reach the next. For the same reason a test must change the state after it has
        // built its Desk, not before.
        core::resetState();
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.handover.PendingRequestRevenueID = "XR";
        s.hospital.SiteCode = "MNL";
        // All three options are on because the windows read different ones: the assessment reader
        // columns follow enableRadioPF, the in-patient and out-patient ones itemReader and itemPF.
        engine.reset({.itemReader = true, .itemPF = true, .enableRadioPF = true});
        host.admission = "1001";
        host.room = "305";
        ports.roomClass["1001"] = "C";
        // It is the presence of a row that counts here, the row itself being left at its defaults.
        // Removing the XR entry is how a case gets a department without setup.
        ports.setupRows["XR"] = {};
        ports.setupRows["CT"] = {};
        ports.revenues["XR"] = {true, "XR", "X-RAY", "", ""};
        ports.revenues["CT"] = {true, "CT", "CT SCAN", "", ""};
        ports.revenues["MD"] = {true, "MD", "DOCTOR'S FEE", "", ""};
        ports.revenues["SP"] = {true, "SP", "RADIOLOGY SUPPLIES", "21", "SUP-RAD"};
        ports.doctors["D1"] = {"D1", "CASTILLO", "TERESA"};
        // These codes belong to the X-ray department. CT is left out, so a CT line serves as
        // another department's line in the tests of the cursor moves.
        for (const char *owned : {"MD", "SP", "C2"})
            ports.owners[owned] = "XR";
        ports.fixedRates.insert("X1");
        // An answer holds whether the code was found, whether the user cancelled the pick list,
        // and a function that fills the search's record. Codes without an entry, such as X9 and
        // D9, play the unknown ones.
        search.answers[{K::XRayExams, "X1"}] = {true, false, [](FakeCodeSearch &f) {
            f.XRayExamRecord.ResultCode = "X1";
            f.XRayExamRecord.XRAYExam = "CHEST PA";
            f.XRayExamRecord.RateA = "1200";   // the cash rate
        }};
        search.answers[{K::XRayExams, "X"}] = {false, true, {}};
        search.answers[{K::Doctors, "D2"}] = {true, false, [](FakeCodeSearch &f) {
            f.DoctorRecord = {"D2", "SANTOS", "JOSE", ""};
        }};
        RateRow listed;
        // The same amount goes under RateA to RateO, so the listed price is 1200.00 whichever of
        // these letters the room class leads to.
        for (char letter = 'A'; letter <= 'O'; ++letter)
            listed.insert(QStringLiteral("Rate") + QLatin1Char(letter), "1200");
        ports.priceList[{"XR", "X1"}] = listed;
        ports.openQuantities[{"X1", "XR"}] = true;
        line(1).setText(F::Department, "XR");
        grid.setCurrent(1, 1);
    }

    PricingPorts withSearch()
    {
        // Runs while the engine is being built, before the constructor body fills the fakes.
        // Entries put into them later still reach the engine; the cases that change ports after
        // building a Desk depend on that.
        PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    // The returned ChargeLine works on the grid itself, so setText on this temporary changes the
    // cell for good.
    ChargeLine line(int row) { return ChargeLine(grid, engine.layout(), row); }
    int column(F field) const { return engine.layout().column(field); }
    // The window must have the field. column() gives -1 for one it lacks, and the cast would turn
    // that into a huge index.
    bool locked(F field) { return engine.flags().ColumnLocked.at(std::size_t(column(field))); }
    // Sets a lock before a move, so that a test can show it was the move that opened or closed the
    // column.
    void lock(F field, bool locked) { engine.flags().ColumnLocked[std::size_t(column(field))] = locked; }

    // Enter on the current line's cell of the field with the text typed in it.
    void enter(F field, const QString &text, int row = 1)
    {
        // EnterGridCode is given no row or column and works on the grid's current cell, so the
        // cursor has to be in place first.
        grid.setCurrent(row, column(field));
        grid.setText(row, column(field), text);
        QString criteria = text;
        // Read after the typed text is in the grid: when the field is Department itself, the
        // engine is handed the new code and not the old one.
        QString department = line(row).text(F::Department);
        engine.EnterGridCode(criteria, department);
    }
    std::pair<int, int> cursor() const { return {grid.row(), grid.col()}; }
};

} // namespace

TEST(CodeEntry, DepartmentCodeWritesTheLineSwitchesTheDepartmentAndTestsTheClearance)
{
    // The clearance column drives the cash-basis test: "True" and "1" pass, "False" and "0" bring
    // the message and disable Save. That message does not hold the cursor, which still goes on to
    // column 2, whereas an unknown code or a finished discharge clearance leaves it on column 1.
    struct Case
    {
        const char *name;
        const char *code;
        const char *clearance;       // the patient's clearance value
        const char *site;
        const char *discharged;      // the department's discharge clearance; "" none
        int col;                     // cursor afterwards, line 1
        QStringList messages;
        bool saveEnabled;
        QStringList switches;
    };
    const QString cashBasis = "Patient has been placed under cash basis. Please contact the credit and collections "
                              "officer.\n Unable to continue.";
    const Case cases[] = {
        {"valid", "CT", "True", "MNL", "", 2, {}, true, {"setup CT", "department CT"}},
        {"cleared, no second patient row", "CT", "1", "MNL", "", 2, {}, true, {"setup CT", "department CT"}},
        {"cash basis", "CT", "False", "MNL", "", 2, {cashBasis}, false, {"setup CT", "department CT"}},
        {"cash basis as a number", "CT", "0", "MNL", "", 2, {cashBasis}, false, {"setup CT", "department CT"}},
        // The setup is loaded for the revenue the look-up found last.
        {"unknown", "ZZ", "True", "MNL", "", 1, {}, true, {"setup SP"}},
        // The move stops at the discharge clearance; the cash-basis test then enables Save again.
        {"QOVA, cleared", "CT", "True", "QOVA", "1", 1, {"CT is already cleared!"}, true,
         {"setup CT", "department CT"}},
        {"QOVA, not cleared", "CT", "True", "QOVA", "0", 2, {}, true, {"setup CT", "department CT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        core::state().hospital.SiteCode = c.site;
        // Stands for the revenue an earlier look-up found. With ZZ unknown, this row is why the
        // expected switch is "setup SP".
        d.ports.lastRevenue = {true, "SP", "RADIOLOGY SUPPLIES", "21", "SUP-RAD"};
        d.ports.clearance["1001"] = c.clearance;
        // An empty text means the department has no clearance row at all, so nothing is stored for
        // it.
        if (*c.discharged)
            d.ports.discharged["CT"] = c.discharged;
        // Desk has already put XR in this cell; it is emptied so that the code found there
        // afterwards can only come from this entry.
        d.line(1).setText(F::Department, QString());
        d.enter(F::Department, c.code);
        EXPECT_EQ(d.cursor(), std::pair(1, c.col));
        EXPECT_EQ(d.host.messages, c.messages);
        // The host's value is unset until the engine touches the Save button, and an untouched
        // button counts as enabled.
        EXPECT_EQ(d.host.saveEnabled.value_or(true), c.saveEnabled);
        EXPECT_EQ(d.ports.switches, c.switches);
        if (QLatin1String(c.code) == QLatin1String("CT")) {
            EXPECT_EQ(d.line(1).text(F::Department), "CT");
            EXPECT_EQ(d.line(1).text(F::Description), "CT SCAN");
            // The clearance is read for the department switched to.
            EXPECT_EQ(d.ports.clearanceQueries, QStringList{"2 1001"});
        } else {
            // A refused code stays in the cell for the user to correct, and since no department
            // was switched to, the patient's clearance is not asked for.
            EXPECT_EQ(d.line(1).text(F::Department), c.code);
            EXPECT_TRUE(d.ports.clearanceQueries.isEmpty());
        }
    }
}

TEST(CodeEntry, DepartmentCodeOfASupplyLineTakesItsLocationAndInventoryCode)
{
    // Both values come from the SP row in ports.revenues, the location 21 and the inventory code
    // SUP-RAD. The code column needs that location later, because a supply without one is not
    // looked up.
    Desk d;
    d.enter(F::Department, "SP");
    EXPECT_EQ(d.line(1).text(F::Location), "21");
    EXPECT_EQ(d.line(1).text(F::InventoryCode), "SUP-RAD");
}

TEST(CodeEntry, DischargeClearanceReadsTheStatusAsABoolean)
{
    // A number counts as cleared when it is not zero, so "-1" is cleared as well as "1". A missing
    // row and an empty status are separate cases that both give not cleared.
    struct Case
    {
        const char *status;     // nullptr: no row
        bool cleared;
    };
    const Case cases[] = {
        {nullptr, false}, {"True", true}, {"false", false}, {"1", true}, {"0", false}, {"-1", true},
        // Neither a Boolean nor a number: not cleared.
        {"", false}, {"Y", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status ? c.status : "no row");
        Desk d;
        // The null pointer must not reach the map; leaving the entry out is what "no row" means
        // here.
        if (c.status)
            d.ports.discharged["XR"] = c.status;
        EXPECT_EQ(d.engine.IsDepartmentCleared("XR"), c.cleared);
    }
}

TEST(CodeEntry, CodeColumnSendsTheCodeToItsLookUp)
{
    // One row for each way a code can go, chosen by the line's department: exam, doctor fee or
    // supply. The arrange step runs after the department is set and before the code is entered,
    // and either function may be left empty.
    struct Case
    {
        const char *name;
        const char *department;
        const char *code;
        std::function<void(Desk &)> arrange;
        std::pair<int, int> cursor;
        QStringList messages;
        std::function<void(Desk &)> check;
    };
    const QString noStock = "LEAD MARKER SET has no stocks left. The system can't process the specified item.";
    const Case cases[] = {
        {"exam whose quantity may be typed", "XR", "X1", {}, {1, 5}, {},
         [](Desk &d) {
             // Only the code was typed. The look-up fills in the price and a quantity of 1, which
             // gives an amount and a total of 1200.00 x 1.
             EXPECT_EQ(d.line(1).text(F::Price), "1200.00");
             EXPECT_EQ(d.line(1).text(F::Quantity), "1");
             EXPECT_EQ(d.line(1).text(F::Amount), "1200.00");
             EXPECT_EQ(d.host.total(), "1200.00");
             EXPECT_FALSE(d.locked(F::Quantity));
         }},
        // The cursor skips Quantity on this move; the next line's Quantity may be typed again.
        {"exam whose quantity may not be typed", "XR", "X1",
         [](Desk &d) { d.ports.openQuantities[{"X1", "XR"}] = false; }, {1, 6}, {},
         [](Desk &d) {
             EXPECT_EQ(d.line(1).text(F::Quantity), "1");
             EXPECT_FALSE(d.locked(F::Quantity));
         }},
        {"unknown exam", "XR", "X9", {}, {1, 2}, {"Invalid Code"},
         [](Desk &d) {
             // The refused code stays in its cell with no description or price beside it, and the
             // flag that asks for the message is down again afterwards.
             EXPECT_EQ(d.line(1).text(F::Code), "X9");
             EXPECT_EQ(d.line(1).text(F::Description), "");
             EXPECT_EQ(d.line(1).text(F::Price), "");
             EXPECT_FALSE(core::state().handover.ShowInvalidCodeMessage);
         }},
        {"cancelled pick list", "XR", "X", {}, {1, 2}, {}, {}},
        {"doctor fee", "MD", "D2", {}, {1, 4}, {},
         [](Desk &d) {
             EXPECT_EQ(d.line(1).text(F::Description), "DR. SANTOS, JOSE");
             EXPECT_EQ(d.line(1).text(F::CanEdit), "Y");
             // Put back as they were before the move: Price and Amount locked, Quantity locked
             // on entry of the code.
             EXPECT_TRUE(d.locked(F::Price));
             EXPECT_TRUE(d.locked(F::Quantity));
             EXPECT_TRUE(d.locked(F::Amount));
         }},
        {"doctor not found", "MD", "D9", {}, {1, 2}, {"Invalid Code."},
         [](Desk &d) { EXPECT_EQ(d.line(1).text(F::Description), ""); }},
        {"supply", "SP", "10002",
         [](Desk &d) {
             d.line(1).setText(F::Location, "21");
             d.host.supplyFound = true;
             d.host.supply = {"IV CANNULA G22", "80"};
         },
         {1, 34}, {},
         [](Desk &d) {
             // The fake records a look-up as code and location, so this shows that the line's
             // Location cell was used. With the stock test off, one look-up is enough and the
             // stock on hand is never shown.
             EXPECT_EQ(d.host.supplyLookups, QStringList{"10002 at 21, 0"});
             EXPECT_FALSE(d.locked(F::Quantity));
             EXPECT_EQ(d.host.stockOnHand, "");
         }},
        {"supply without a location", "SP", "10002", [](Desk &d) { d.host.supplyFound = true; }, {1, 2}, {},
         [](Desk &d) { EXPECT_TRUE(d.host.supplyLookups.isEmpty()); }},
        {"supply out of stock", "SP", "10004",
         [](Desk &d) {
             // True switches the stock test on. The message for a stock of 0 does not stop the
             // entry: the cursor still goes to column 34, as it does for a supply with stock.
             core::state().setup.SetupAllowZeroOnHand = true;
             d.line(1).setText(F::Location, "21");
             d.host.supplyFound = true;
             d.host.supply = {"LEAD MARKER SET", "0"};
         },
         {1, 34}, {noStock},
         [](Desk &d) {
             // The stock test looks the supply up a second time, which is why the same call
             // appears twice. The name left in SupplyItemName is the one the message begins with.
             EXPECT_EQ(d.host.supplyLookups, (QStringList{"10004 at 21, 0", "10004 at 21, 0"}));
             EXPECT_EQ(d.host.stockOnHand, "0");
             EXPECT_EQ(core::state().handover.SupplyItemName, "LEAD MARKER SET");
         }},
        {"supply in stock, the test on", "SP", "10002",
         [](Desk &d) {
             // Same setting as in the case before, but 80 in stock: the figure is shown and no
             // message follows.
             core::state().setup.SetupAllowZeroOnHand = true;
             d.line(1).setText(F::Location, "21");
             d.host.supplyFound = true;
             d.host.supply = {"IV CANNULA G22", "80"};
         },
         {1, 34}, {}, [](Desk &d) { EXPECT_EQ(d.host.stockOnHand, "80"); }},
        {"supply out of stock, the test off", "SP", "10004",
         [](Desk &d) {
             d.line(1).setText(F::Location, "21");
             d.host.supplyFound = true;
             d.host.supply = {"LEAD MARKER SET", "0"};
         },
         {1, 34}, {}, [](Desk &d) { EXPECT_EQ(d.host.supplyLookups.size(), 1); }},
        {"no setup row", "XR", "X1", [](Desk &d) { d.ports.setupRows.remove("XR"); }, {1, 2},
         {"Please contact IT Department for revenue settings.\n*Revenue Markups\n*Request Settings\n"
          "*Result security preferences"},
         [](Desk &d) {
             // The missing setup row ends the entry before the exam look-up, so the code search
             // must not have been called.
             EXPECT_TRUE(d.search.calls.empty());
             EXPECT_EQ(d.host.prompts.at(0).title, "Vezarorizi Ruzader Azaduz");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        d.line(1).setText(F::Department, c.department);
        if (c.arrange)
            c.arrange(d);
        d.enter(F::Code, c.code);
        EXPECT_EQ(d.cursor(), c.cursor);
        EXPECT_EQ(d.host.messages, c.messages);
        // The in-patient window sets this before it tests for the setup row, so it holds in the
        // refused cases too. The out-patient window sets it later, as the last test shows.
        EXPECT_EQ(core::state().handover.LineRevenueID, c.department);
        if (c.check)
            c.check(d);
    }
}

TEST(CodeEntry, CheckCodeRefusesACodeOnAnotherLineOfTheSameDepartment)
{
    // The other line holds "X1 " and the entry is " X1", so the first case also shows that spaces
    // around a code do not count in the comparison.
    struct Case
    {
        const char *name;
        const char *otherDepartment;
        const char *otherCode;
        int otherRow;
        bool refused;
    };
    const Case cases[] = {
        {"same code, same department", "XR", "X1 ", 1, true},
        {"same code, another department", "CT", "X1", 1, false},
        // The last line is the one being entered: never compared.
        {"same code on the last line", "XR", "X1", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(inPatientVariant(), 4);
        d.line(c.otherRow).setText(F::Department, c.otherDepartment);
        d.line(c.otherRow).setText(F::Code, c.otherCode);
        d.line(2).setText(F::Department, "XR");
        d.line(2).setText(F::Price, "1200.00");
        d.enter(F::Code, " X1", 2);
        EXPECT_EQ(d.host.messages.contains("Exam already selected."), c.refused);
        // A refusal also clears the price that stood on the line, and it comes before the look-up,
        // so nothing is searched.
        EXPECT_EQ(d.line(2).text(F::Price), c.refused ? "" : "1200.00");
        EXPECT_EQ(d.search.calls.empty(), c.refused);
    }
}

TEST(CodeEntry, MoveToNextCellFindsTheNextCellTheLineMayFill)
{
    // The moves start from column 2, Code, or from column 39, the last one open. Price is column 4
    // and Quantity column 5, and a move passes over locked columns, so the column reached tells
    // which of them the line's department and Can Edit value opened.
    struct Case
    {
        const char *name;
        const char *department;
        const char *canEdit;
        int fromCol;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        // Price and Amount locked, then the department's own line opens Quantity and Amount.
        {"Can Edit Y", "XR", "Y", 2, {1, 5}},
        {"C2 opens Price", "C2", "", 2, {1, 4}},
        {"doctor fee opens Price", "MD", "Y", 2, {1, 4}},
        {"the department's exam", "XR", "N", 2, {1, 5}},
        {"another department's line", "CT", "", 2, {1, 5}},
        // Past the last cell of the last line: a new line, its first cell.
        {"wrap", "XR", "N", 39, {2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        d.line(1).setText(F::Department, c.department);
        d.line(1).setText(F::CanEdit, c.canEdit);
        d.grid.setCurrent(1, c.fromCol);
        d.engine.MoveToNextCell();
        EXPECT_EQ(d.cursor(), c.to);
        EXPECT_EQ(d.grid.rows(), c.to.first == 2 ? 3 : 2);
    }
}

TEST(CodeEntry, ReachingTheNextLineReloadsTheSuppliesOfTheExamAbove)
{
    // Two conditions must hold for a reload: the film stock card setting is on, and the line just
    // left belongs to the current department.
    struct Case
    {
        bool stockCard;
        const char *department;
        QStringList reloads;
    };
    const Case cases[] = {
        {true, "XR", {"X1 XR line 1"}},
        {false, "XR", {}},
        {true, "CT", {}},   // not an exam of the department
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.department);
        Desk d;
        core::state().setup.SetupFilmStockCard = c.stockCard;
        d.line(1).setText(F::Department, c.department);
        d.line(1).setText(F::Code, "X1");
        d.grid.setCurrent(1, 39);
        d.engine.MoveToNextCell();
        EXPECT_EQ(d.host.supplyReloads, c.reloads);
    }
}

TEST(CodeEntry, ReaderAndProfessionalFeeDoctors)
{
    // The three texts are what the line's code, name and fee must read afterwards. Entering "0"
    // means no doctor: the name is cleared, the fee becomes 0 and the cursor still goes on to the
    // fee column, 36 for readers and 39 for professional fees.
    struct Case
    {
        const char *name;
        F column;
        const char *typed;
        const char *site;
        const char *code, *doctor, *fee;
        std::pair<int, int> cursor;
    };
    const Case cases[] = {
        {"reader none", F::ReaderCode, "0", "MNL", "0", "", "0", {1, 36}},
        // A found reader leaves the fee on the line.
        {"reader found", F::ReaderCode, "D1", "MNL", "D1", "DR. CASTILLO, TERESA", "150.00", {1, 36}},
        // A code the look-up refuses stays for correcting, as no doctor: the name goes.
        {"reader not found", F::ReaderCode, "D9", "MNL", "D9", "", "150.00", {1, 34}},
        // This site's readers are never typed: the look-up runs on an empty text.
        {"YUTA", F::ReaderCode, "D1", "YUTA", "D1", "", "150.00", {1, 34}},
        {"PF none", F::PFCode, "0", "MNL", "0", "", "0", {1, 39}},
        {"PF found", F::PFCode, "D1", "MNL", "D1", "DR. CASTILLO, TERESA", "150.00", {1, 39}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        core::state().hospital.SiteCode = c.site;
        const bool reader = c.column == F::ReaderCode;
        const F name = reader ? F::ReaderName : F::PFName;
        const F fee = reader ? F::ReaderFee : F::PFFee;
        // An old name and fee are put in first, so that a value cleared by the engine can be told
        // from one it never touched.
        d.line(1).setText(name, "OLD");
        d.line(1).setText(fee, "150.00");
        d.enter(c.column, c.typed);
        EXPECT_EQ(d.line(1).text(c.column), c.code);
        EXPECT_EQ(d.line(1).text(name), c.doctor);
        EXPECT_EQ(d.line(1).text(fee), c.fee);
        EXPECT_EQ(d.cursor(), c.cursor);
        // The single look-up with an empty text shows that the typed D1 was not passed on, though
        // it stays in the cell.
        if (QLatin1String(c.site) == QLatin1String("YUTA")) {
            EXPECT_EQ(d.ports.doctorLookups, QStringList{""});
        }
    }
}

TEST(CodeEntry, TotalsWithFeesAddEveryLineWhateverTheCurrentLineHolds)
{
    Desk d(inPatientVariant(), 4);
    d.line(1).setText(F::Code, "X1");
    d.line(1).setText(F::Amount, "1200.00");
    d.line(1).setText(F::ReaderCode, "D1");
    d.line(1).setText(F::ReaderName, "DR. CASTILLO, TERESA");
    d.line(1).setText(F::ReaderFee, "150.00");
    d.line(1).setText(F::PFCode, "D1");
    d.line(1).setText(F::PFName, "DR. CASTILLO, TERESA");
    d.line(1).setText(F::PFFee, "50.00");
    d.line(2).setText(F::Amount, "300.00");
    d.line(3).setText(F::ReaderFee, "abc");
    d.grid.setCurrent(3, 2);     // a line without a code
    d.engine.ComputeTotalWithFees();
    EXPECT_EQ(d.host.total(), "1700.00");
    // Building this second Desk resets the state that both engines share. It is refilled with the
    // same values, so the first Desk can still be used below.
    Desk out(outPatientVariant(), 4);
    for (int row = 1; row <= 3; ++row)
        for (const F field : {F::Code, F::Amount, F::ReaderCode, F::ReaderName, F::ReaderFee, F::PFCode, F::PFName, F::PFFee})
            out.line(row).setText(field, d.line(row).text(field));
    out.grid.setCurrent(3, 2);
    out.engine.ComputeTotalWithFees();
    EXPECT_EQ(out.host.total(), "1700.00") << "the out-patient sum, though the current line has no code";
    // Adds the readers' fees but not the professional fee: 1200.00 + 300.00 + 150.00 = 1650.00.
    d.engine.ComputeTotalWithReaderFee();
    EXPECT_EQ(d.host.total(), "1650.00");
    // Takes in the professional fee of 50.00 as well, which brings the sum back to 1700.00.
    d.engine.ComputeTotalWithDoctorFees();
    EXPECT_EQ(d.host.total(), "1700.00");
}

// The in-patient total is what the save charges: a reader's or doctor's fee adds only while the
// department charges fees per item, the line names a doctor on file (a code its look-up found,
// with the name it wrote) and the fee is above 0.
TEST(CodeEntry, TheInPatientTotalAddsTheFeesTheSaveCharges)
{
    // The amount of 520.00 and the professional fee of 130.00 are the same in all cases. With both
    // fees the total is 520 + 104 + 130 = 754, without the reader's fee 650, without the
    // professional fee 624, and with neither 520.
    struct Case
    {
        const char *name;
        bool itemReader, itemPF;
        const char *readerCode, *readerName, *pfCode, *readerFee;
        const char *total;
    };
    const char *const found = "DR. CASTILLO, TERESA";
    const Case cases[] = {
        {"both fees charged", true, true, "D1", found, "D2", "104.00", "754.00"},
        {"fees not charged per item", false, false, "D1", found, "D2", "104.00", "520.00"},
        {"only readers' fees per item", true, false, "D1", found, "D2", "104.00", "624.00"},
        {"no reader named", true, true, "", "", "D2", "104.00", "650.00"},
        {"no reader, \"0\", as a ward line loads it with a fee", true, true, "0", "", "D2", "104.00", "650.00"},
        {"a reader the look-up refused", true, true, "D9999", "", "D2", "104.00", "650.00"},
        {"a reader's fee of 0", true, true, "D1", found, "D2", "0.00", "650.00"},
        {"a negative reader's fee", true, true, "D1", found, "D2", "-5.00", "650.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(inPatientVariant(), 3);
        // Replaces the options Desk switched on, since whether fees are charged per item is what
        // these cases vary.
        d.engine.reset({.itemReader = c.itemReader, .itemPF = c.itemPF});
        d.line(1).setText(F::Code, "X1");
        d.line(1).setText(F::Amount, "520.00");
        d.line(1).setText(F::ReaderCode, c.readerCode);
        // The name is what shows that a doctor was found. D9999 is a code without a name, so its
        // fee of 104.00 stays out of the total.
        d.line(1).setText(F::ReaderName, c.readerName);
        d.line(1).setText(F::ReaderFee, c.readerFee);
        d.line(1).setText(F::PFCode, c.pfCode);
        d.line(1).setText(F::PFName, "DR. DOMINGO, ARNEL");
        d.line(1).setText(F::PFFee, "130.00");
        d.engine.ComputeTotal();
        EXPECT_EQ(d.host.total(), c.total);
    }
}

TEST(CodeEntry, RowAmountIsPriceTimesQuantityThenTheTotal)
{
    // An empty quantity is where the windows part: in-patient leaves the old amount alone, while
    // out-patient and charge-account take it as 0 and write 0.00.
    struct Case
    {
        const PricingVariant &(*variant)();
        const char *quantity;
        const char *amount, *discount;
    };
    const Case cases[] = {
        {&inPatientVariant, "2", "2400.00", ""},
        {&inPatientVariant, "", "OLD", ""},              // no quantity: the amount stays
        {&outPatientVariant, "", "0.00", "0.00"},
        {&outPatientVariant, "2", "2400.00", "200.00"},  // the discount times the quantity
        {&chargeAccountVariant, "", "0.00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant().name.toStdString() + " " + c.quantity);
        Desk d(c.variant());
        d.line(1).setText(F::Price, "1200.00");
        d.line(1).setText(F::Quantity, c.quantity);
        d.line(1).setText(F::Amount, "OLD");
        // The in-patient window has no Discount column, so this write stores nothing and the cell
        // reads back empty. In the out-patient window a quantity of 2 turns the 100.00 into
        // 200.00.
        d.line(1).setText(F::Discount, "100.00");
        d.engine.ComputeRowAmount();
        EXPECT_EQ(d.line(1).text(F::Amount), c.amount);
        EXPECT_EQ(d.line(1).text(F::Discount), c.discount);
        // The total is written even when the row amount was left as it stood.
        EXPECT_FALSE(d.host.total().isEmpty());
    }
}

// One case for each point in which the other windows' code entry differs from the in-patient's.
TEST(CodeEntry, EachWindowsDifferences)
{
    // The act step makes the entry or move and check reads the outcome. They are functions and not
    // table columns because each difference shows in another place.
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        std::function<void(Desk &)> act;
        std::function<void(Desk &)> check;
    };
    const Case cases[] = {
        {"out-patient: a department code switches nothing", &outPatientVariant,
         [](Desk &d) { d.enter(F::Department, "CT"); },
         [](Desk &d) {
             // The in-patient window would have switched setup and department here and asked for
             // the patient's clearance. The cursor moves on all the same.
             EXPECT_TRUE(d.ports.switches.isEmpty());
             EXPECT_TRUE(d.ports.clearanceQueries.isEmpty());
             EXPECT_EQ(d.cursor(), std::pair(1, 2));
         }},
        {"out-patient: Quantity keeps its flag, LineRevenueID only before the exam look-up", &outPatientVariant,
         [](Desk &d) {
             // Without the setup row the entry ends before the exam look-up, which is the point
             // where this window would set LineRevenueID.
             d.ports.setupRows.remove("XR");
             d.enter(F::Code, "X1");
         },
         [](Desk &d) {
             EXPECT_FALSE(d.locked(F::Quantity));
             EXPECT_EQ(core::state().handover.LineRevenueID, "");
         }},
        {"charge account: the department argument, then its setup", &chargeAccountVariant,
         [](Desk &d) { d.enter(F::Code, "X9"); },
         [](Desk &d) { EXPECT_EQ(d.ports.switches.mid(0, 2), (QStringList{"department XR", "setup XR"})); }},
        // The key handler tests duplicates; the price chain's own test answers here.
        {"out-patient: no Check_Code in the code entry", &outPatientVariant,
         [](Desk &d) {
             d.grid.appendLine();
             d.grid.appendLine();
             d.line(2).setText(F::Department, "XR");
             d.line(2).setText(F::Code, "X1");
             d.line(3).setText(F::Department, "XR");
             d.enter(F::Code, "X1", 3);
         },
         [](Desk &d) {
             // Asserted because the next line indexes the first prompt.
             ASSERT_EQ(d.host.prompts.size(), 1u);
             EXPECT_EQ(d.host.prompts[0].title, "Vezarorizi Ruzader Azaduz");
         }},
        {"assessment: the supply's location is its column 11", &assessmentVariant,
         [](Desk &d) {
             d.line(1).setText(F::Department, "SP");
             // Written by number and not through F::Location, so that the case ties the look-up to
             // column 11 itself.
             d.grid.setText(1, 11, "21");
             d.enter(F::Code, "10002");
         },
         [](Desk &d) { EXPECT_EQ(d.host.supplyLookups, QStringList{"10002 at 21, 0"}); }},
        {"out-patient: a stock of 0 passes, below it is refused", &outPatientVariant,
         [](Desk &d) {
             core::state().setup.SetupAllowZeroOnHand = true;
             d.line(1).setText(F::Department, "SP");
             d.line(1).setText(F::Location, "21");
             d.host.supplyFound = true;
             d.host.supply = {"LEAD MARKER SET", "0"};
             d.enter(F::Code, "10004");
             // The second entry differs only in the stock figure, so the one message expected
             // belongs to -1 and not to 0. Two look-ups for two entries also show that this window
             // does not look a supply up again for its stock.
             d.host.supply = {"LEAD MARKER SET", "-1"};
             d.enter(F::Code, "10004");
         },
         [](Desk &d) {
             EXPECT_EQ(d.host.messages, QStringList{"No stock available for this code!"});
             EXPECT_EQ(d.host.supplyLookups.size(), 2);
         }},
        {"charge account: no stock test", &chargeAccountVariant,
         [](Desk &d) {
             // The setting is on and the stock below zero, the case the out-patient window
             // refuses, so silence here means that no stock test is made.
             core::state().setup.SetupAllowZeroOnHand = true;
             d.line(1).setText(F::Department, "SP");
             d.line(1).setText(F::Location, "21");
             d.host.supplyFound = true;
             d.host.supply = {"LEAD MARKER SET", "-1"};
             d.enter(F::Code, "10004");
         },
         [](Desk &d) { EXPECT_TRUE(d.host.messages.isEmpty()); }},
        {"assessment: a doctor fee leaves Price open", &assessmentVariant,
         [](Desk &d) {
             d.line(1).setText(F::Department, "MD");
             d.enter(F::Code, "D2");
         },
         [](Desk &d) {
             EXPECT_EQ(d.cursor(), std::pair(1, 4));
             // The in-patient window locks Price again after the move; here it stays open for the
             // fee to be typed.
             EXPECT_FALSE(d.locked(F::Price));
         }},
        {"charge account: a doctor fee leaves Amount open", &chargeAccountVariant,
         [](Desk &d) {
             d.line(1).setText(F::Department, "MD");
             d.enter(F::Code, "D2");
         },
         [](Desk &d) {
             // The reverse of the assessment window: Amount is the cell left open and Price is
             // locked again.
             EXPECT_FALSE(d.locked(F::Amount));
             EXPECT_TRUE(d.locked(F::Price));
         }},
        {"out-patient: an exam found, the flags the price chain left come back", &outPatientVariant,
         [](Desk &d) {
             // A closed quantity is chosen because the move opens Quantity in this window. Only if
             // the flags are put back afterwards does it end up locked.
             d.ports.openQuantities[{"X1", "XR"}] = false;
             d.enter(F::Code, "X1");
         },
         [](Desk &d) {
             EXPECT_EQ(d.line(1).text(F::Quantity), "1");
             // As the fixed rate and the closed quantity left them; the move's opening of
             // Quantity is undone.
             EXPECT_TRUE(d.locked(F::Price));
             EXPECT_TRUE(d.locked(F::Quantity));
             EXPECT_TRUE(d.locked(F::Amount));
         }},
        // The cash look-up itself opens a quantity that may be typed, and the flags come back so.
        {"assessment: an exam found opens only a quantity that may be typed", &assessmentVariant,
         [](Desk &d) { d.enter(F::Code, "X1"); },
         [](Desk &d) {
             // The cursor can stop on column 5 only because the price list lets the quantity of X1
             // be typed.
             EXPECT_EQ(d.cursor(), std::pair(1, 5));
             EXPECT_EQ(d.line(1).text(F::Quantity), "1");
             EXPECT_EQ(d.line(1).text(F::Amount), "1200.00");
             EXPECT_FALSE(d.locked(F::Quantity));
         }},
        // The charge-account window prices by its own room class and the record's rates.
        {"charge account: an exam found has its amount before the move", &chargeAccountVariant,
         [](Desk &d) {
             d.host.RoomClassID = "C";
             // Only the fill function is replaced, so the answer still counts as found. The new
             // record carries its rate under RateC, to match the room class C set on the host.
             d.search.answers[{K::XRayExams, "X1"}].fill = [](FakeCodeSearch &f) {
                 f.XRayExamRecord.ResultCode = "X1";
                 f.XRayExamRecord.XRAYExam = "CHEST PA";
                 f.XRayExamRecord.RateC = "1200";
             };
             d.enter(F::Code, "X1");
         },
         [](Desk &d) {
             EXPECT_EQ(d.line(1).text(F::Quantity), "1");
             EXPECT_EQ(d.line(1).text(F::Amount), "1200.00");
         }},
        {"out-patient: a free item shows its charge counter", &outPatientVariant,
         [](Desk &d) {
             d.ports.chargeCounts["X1"] = 3;
             d.enter(F::Code, "X1");
         },
         [](Desk &d) { EXPECT_EQ(d.host.chargeCounter, " Exam (code : X1) Charge Counter : 3"); }},
        {"assessment: a doctor-fee code ends with the amount, found or not", &assessmentVariant,
         [](Desk &d) {
             d.line(1).setText(F::Department, "MD");
             // The old text makes the recalculation visible: the line has no price and no
             // quantity, so the amount becomes 0.00 although the doctor was not found.
             d.line(1).setText(F::Amount, "OLD");
             d.enter(F::Code, "D9");
         },
         [](Desk &d) {
             EXPECT_EQ(d.host.messages, QStringList{"Invalid Code."});
             EXPECT_EQ(d.line(1).text(F::Amount), "0.00");
         }},
        {"assessment: a reader not found is told", &assessmentVariant,
         [](Desk &d) { d.enter(F::ReaderCode, "D9"); },
         [](Desk &d) {
             EXPECT_EQ(d.host.messages, QStringList{"Invalid Code."});
             // Ties the reader code to column 26, which the assessment window uses where the
             // in-patient window has 34.
             EXPECT_EQ(d.engine.layout().column(F::ReaderCode), 26);
         }},
        {"out-patient: the PF cell reads 0 before the look-up", &outPatientVariant,
         [](Desk &d) { d.enter(F::PFCode, "D9"); },
         [](Desk &d) { EXPECT_EQ(d.line(1).text(F::PFCode), "0"); }},
        {"out-patient: no discharge clearance at QOVA", &outPatientVariant,
         [](Desk &d) {
             core::state().hospital.SiteCode = "QOVA";
             // The same site and clearance value would hold the in-patient cursor on column 1 with
             // a message.
             d.ports.discharged["XR"] = "1";
             d.grid.setCurrent(1, 1);
             d.engine.MoveToNextCell();
         },
         [](Desk &d) {
             EXPECT_TRUE(d.host.messages.isEmpty());
             EXPECT_EQ(d.cursor(), std::pair(1, 2));
         }},
        {"out-patient: Can Edit Y locks Price and Amount, Quantity opens on every move", &outPatientVariant,
         [](Desk &d) {
             d.line(1).setText(F::CanEdit, "Y");
             // Quantity is locked beforehand so that reaching column 5 proves the move opened it.
             // Passing over column 4 shows that Price was locked despite the Y.
             d.lock(F::Quantity, true);
             d.grid.setCurrent(1, 2);
             d.engine.MoveToNextCell();
         },
         [](Desk &d) {
             EXPECT_EQ(d.cursor(), std::pair(1, 5));
             EXPECT_TRUE(d.locked(F::Amount));
         }},
        {"assessment: any department but C2 locks Price, a doctor fee opens Price and Quantity",
         &assessmentVariant,
         [](Desk &d) {
             // Price starts open so that the first move, on an X-ray line, has something to lock.
             // The second move, on a doctor-fee line, then has to open it again for the cursor to
             // stop on column 4.
             d.lock(F::Price, false);
             d.grid.setCurrent(1, 2);
             d.engine.MoveToNextCell();
             d.line(1).setText(F::Department, "MD");
             d.grid.setCurrent(1, 2);
             d.engine.MoveToNextCell();
         },
         [](Desk &d) {
             EXPECT_EQ(d.cursor(), std::pair(1, 4));
             EXPECT_FALSE(d.locked(F::Quantity));
             EXPECT_TRUE(d.locked(F::Amount));
         }},
        {"charge account: Y opens Price, Quantity, Amount; another line locks Price and Quantity",
         &chargeAccountVariant,
         [](Desk &d) {
             d.line(1).setText(F::CanEdit, "Y");
             d.grid.setCurrent(1, 2);
             d.engine.MoveToNextCell();
             // Checked here and not in the check step, because the second move below changes the
             // cursor and the locks again.
             EXPECT_EQ(d.cursor(), std::pair(1, 4));
             EXPECT_FALSE(d.locked(F::Amount));
             d.line(1).setText(F::CanEdit, "N");
             d.grid.setCurrent(1, 2);
             d.engine.MoveToNextCell();
         },
         [](Desk &d) {
             // With N both Price and Quantity are locked, so the cursor passes columns 4 and 5 and
             // stops on 6.
             EXPECT_EQ(d.cursor(), std::pair(1, 6));
             EXPECT_TRUE(d.locked(F::Price));
         }},
        {"charge account: another department's line opens Price and Quantity", &chargeAccountVariant,
         [](Desk &d) {
             // The same N as in the case before, but on a CT line. The cursor stopping on column 4
             // shows that the department decides here.
             d.line(1).setText(F::Department, "CT");
             d.line(1).setText(F::CanEdit, "N");
             d.grid.setCurrent(1, 2);
             d.engine.MoveToNextCell();
         },
         [](Desk &d) { EXPECT_EQ(d.cursor(), std::pair(1, 4)); }},
        {"assessment: the film step puts the default film", &assessmentVariant,
         [](Desk &d) {
             core::state().setup.SetupFilmStockCard = true;
             d.grid.appendLine();
             d.line(2).setText(F::Department, "XR");
             // The assessment grid has 29 columns, so 28 is the last and the next move goes to a
             // new line. There this window asks the host for the default film once, where the
             // in-patient window reloads the supplies of the exam above.
             d.grid.setCurrent(2, 28);
             d.engine.MoveToNextCell();
         },
         [](Desk &d) {
             EXPECT_EQ(d.cursor(), std::pair(3, 1));
             EXPECT_EQ(d.host.defaultFilms, 1);
             EXPECT_TRUE(d.host.supplyReloads.isEmpty());
         }},
        {"assessment: a revenue code writes no inventory code and loads no setup", &assessmentVariant,
         [](Desk &d) { d.enter(F::Department, "SP"); },
         [](Desk &d) {
             // The location still goes to the line, in column 11. The inventory code has no column
             // in this window, and the setup and department stay as they were.
             EXPECT_EQ(d.grid.text(1, 11), "21");
             EXPECT_TRUE(d.ports.switches.isEmpty());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Desk for each case, because the act step leaves its changes in the grid, the fakes
        // and the shared state.
        Desk d(c.variant());
        c.act(d);
        c.check(d);
    }
}
