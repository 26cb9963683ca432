#include "sources/SupplyRequestGrid.h"
#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/FakeCodeSearch.h"
#include "support/FakeDrugList.h"
#include "support/RecordingDrugInfo.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SetupRows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using G = SupplyRequestGrid;

namespace {

// The two windows share one grid but differ in stock location, in the Freq. column, which has no
// width in the supply window, and in how a pick's price is chosen and written.
enum class Kind { Pharmacy, Supply };

const char *name(Kind kind)
{
    return kind == Kind::Pharmacy ? "pharmacy" : "supply";
}

// Taken from the variant itself, so a test follows the location the window really uses. The
// fixture's own stock rows name the locations "20" and "21" directly and have to agree with it.
const QString &location(Kind kind)
{
    return kind == Kind::Pharmacy ? SupplyRequestVariant::pharmacy().location : SupplyRequestVariant::supply().location;
}

// Item 50001 PARACETAMOL (in-patient price 10, out-patient 12) with 5 on hand at both
// locations, the dosage TID (three doses), and out-patient T0001 as the window's patient.
class DbSupplyRequest : public DbSessionTest
{
protected:
    DbSupplyRequest()
    {
        for (const char *where : {"20", "21"})
            insert("inventory.tbInvent", {{"LocationID", where}, {"ItemID", "50001"}, {"OnHand", 5}});
        // Describes an item that can be requested: Status "False" is active, while "True" makes a
        // pick refuse it as inactive. Invent holds the stock, the in-patient price and the
        // out-patient price, the prices in cents, so 1000 is 10.00.
        item.found = true;
        item.DrugCode = "50001";
        item.DrugName = "PARACETAMOL 500MG TAB";
        item.Status = "False";
        item.Invent = {5, Money::fromCents(1000), Money::fromCents(1200)};
        auto list = std::make_unique<FakeDrugList>();
        // The plain pointer is taken before ownership moves to the globals. Tests use it to
        // register picks and to read which lists were shown, and it is good only while that list
        // stays installed.
        drugList = list.get();
        components::globals().DrugList = std::move(list);
        auto search = std::make_unique<FakeCodeSearch>();
        // Answers are keyed by search kind and typed text, and the function fills DosageRecord
        // with the code and its doses. "XX" has no entry here, which is how a test gets an unknown
        // dosage.
        search->answers[{Searchlet::clsCodeSearch::Dosages, "TID"}] = {true, false, [](FakeCodeSearch &f) {
                                                                          f.DosageRecord = {"TID", "3"};
                                                                      }};
        components::globals().CodeSearch = std::move(search);
    }

    SupplyRequestWindow &load(Kind kind)
    {
        // The cast gives both branches of the conditional a common type, since the two forms are
        // different classes.
        SupplyRequestWindow &w = kind == Kind::Pharmacy ? static_cast<SupplyRequestWindow &>(ui::form<frmPHEntry>())
                                                        : ui::form<frmCSEntry>();
        // Form_Load is called directly and the window is not shown. It has to leave one empty line
        // even when the same kind of window was used in an earlier pass, as the row counts in the
        // looping tests show.
        w.Form_Load();
        // The last argument says whether he is an out-patient. It is false here, so the supply
        // window charges the in-patient price until a test sets OutPatient.
        w.acceptPatient("H1", "T0001", "DELA CRUZ , JUAN", "OPD", false);
        return w;
    }
    static void enter(SupplyRequestWindow &w, const QString &text)
    {
        // setText sends no key presses, so the key filter does not see this text: "after meals"
        // reaches its cell in lower case, while "ab1" sent by keyClicks becomes "AB1". Tests of
        // the filter or of the length limits therefore type with keyClicks.
        w.txtEntry->setText(text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // The cursor on a cell, as a click puts it there.
    static void at(SupplyRequestWindow &w, int row, int col)
    {
        // LeaveCell has to run while Row and Col still name the old cell, and EnterCell once they
        // name the new one, so that the editor lets go of one cell before it takes the other.
        w.Entry->LeaveCell();
        w.mshflexEntry->setRow(row);
        w.mshflexEntry->setCol(col);
        w.Entry->EnterCell();
    }
    static QString cell(SupplyRequestWindow &w, int row, int col) { return w.mshflexEntry->TextMatrix(row, col); }
    // A whole line for the item on the last line: code, the pharmacy's dosage, quantity 1.
    void line(SupplyRequestWindow &w, Kind kind, const QString &code)
    {
        at(w, w.mshflexEntry->Rows() - 1, 1);
        // The look-up answers from `item`, so its code is changed to the one about to be typed
        // before Enter is pressed.
        item.DrugCode = code;
        // The constructor has already stocked 50001; any other code needs its own stock row or the
        // quantity 1 would have nothing to draw on.
        if (code != "50001")
            insert("inventory.tbInvent", {{"LocationID", location(kind)}, {"ItemID", code}, {"OnHand", 5}});
        enter(w, code);
        if (kind == Kind::Pharmacy)
            enter(w, "TID");
        enter(w, "1");
    }

    // Bound by its initializer, so it can already be filled in the constructor's body. Besides the
    // answer it keeps the arguments of the searches made, in item.searches.
    RecordingDrugInfo::Item &item = RecordingDrugInfo::install();
    FakeDrugList *drugList = nullptr;
};

} // namespace

TEST(SupplyRequestGrid, WidthsFollowTheGridWidth)
{
    struct Case
    {
        Kind kind;
        // In twips, for columns 0 to 8. Code is the number column plus 500 (350 + 500 = 850) and
        // Quantity an eleventh of the grid (11000 / 11 = 1000). The pharmacy gives Freq. the width
        // of Code; the supply gives it 0 and has a description 1000 wider, 4400 against 3400.
        std::array<int, 9> widths;
    };
    // A grid 11000 twips wide whose header made Freq. 900 wide.
    const Case cases[] = {
        {Kind::Pharmacy, {350, 850, 3400, 850, 1000, 1, 2500, 1, 1}},
        {Kind::Supply, {350, 850, 4400, 0, 1000, 0, 2500, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(name(c.kind));
        const SupplyRequestVariant &v =
            c.kind == Kind::Pharmacy ? SupplyRequestVariant::pharmacy() : SupplyRequestVariant::supply();
        EXPECT_EQ(G::widths(v, 11000, 900), c.widths);
    }
}

TEST_F(DbSupplyRequest, AWindowOpensWithOneNumberedLineAndTheEditorOnItsCode)
{
    for (Kind kind : {Kind::Pharmacy, Kind::Supply}) {
        SCOPED_TRACE(name(kind));
        SupplyRequestWindow &w = load(kind);
        FlexGrid &g = *w.mshflexEntry;
        // Rows() counts the header, so two rows are one request line, which LineCount() reports as
        // 1.
        EXPECT_EQ(g.Rows(), 2);
        EXPECT_EQ(g.Cols(), 9);
        EXPECT_EQ(g.TextMatrix(0, 2), "Item Description    ");
        EXPECT_EQ(g.TextMatrix(1, 0), "1");
        EXPECT_EQ(w.Entry->LineCount(), 1);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(w.lblMessage->text(), G::ItemPrompt);
        EXPECT_EQ(g.ColWidth(1), g.ColWidth(0) + 500);
        EXPECT_EQ(g.ColWidth(3), kind == Kind::Pharmacy ? g.ColWidth(0) + 500 : 0);
        EXPECT_EQ(g.ColWidth(4), FlexGrid::pixelsToTwips(g.width()) / 11);
        EXPECT_EQ(w.fmeItemList != nullptr, kind == Kind::Supply);

        // The editor's lengths per column: Code, Item Description, Freq. (pharmacy), Quantity,
        // Remarks.
        const std::pair<int, int> lengths[] = {{1, 5}, {2, 35}, {3, 8}, {4, 3}, {6, 30}};
        for (const auto &[col, length] : lengths) {
            // The supply's Freq. column has no width and the editor does not stop there, so it has
            // no length to test.
            if (kind == Kind::Supply && col == 3)
                continue;
            at(w, 1, col);
            w.Entry->EnterCell();
            w.txtEntry->clear();
            // Forty digits are longer than the longest limit, 35, and digits pass the filter of
            // Quantity as well as that of the other columns. What is left in the editor is
            // therefore the column's limit and not an effect of the filter.
            QTest::keyClicks(w.txtEntry, QString(40, QLatin1Char('7')));
            EXPECT_EQ(w.txtEntry->text().size(), length) << col;
        }
    }
}

TEST_F(DbSupplyRequest, KeysMoveTheEditorOverTheColumnsItMayEdit)
{
    struct Case
    {
        Kind kind;
        bool picked;            // an item was picked on line 1 first
        int from;
        Qt::Key key;
        int to;
    };
    // A pick closes Item Description to the editor. Before it, Home from the supply's Quantity
    // stops there (4 to 2); after it, Home runs through to Code (4 to 1). Left and Right do not
    // change the column.
    const Case cases[] = {
        // Before the first pick Item Description may be typed; the supply's Freq. never.
        {Kind::Pharmacy, false, 1, Qt::Key_End, 2},
        {Kind::Supply, false, 2, Qt::Key_End, 4},
        {Kind::Supply, false, 4, Qt::Key_Home, 2},
        // After it, End from Code stops on the first column left to type.
        {Kind::Pharmacy, true, 1, Qt::Key_End, 3},
        {Kind::Supply, true, 1, Qt::Key_End, 4},
        {Kind::Pharmacy, true, 3, Qt::Key_Home, 1},
        {Kind::Supply, true, 4, Qt::Key_Home, 1},
        {Kind::Pharmacy, true, 4, Qt::Key_End, 6},      // Amount passed over
        {Kind::Pharmacy, true, 6, Qt::Key_End, 6},      // never past Remarks
        {Kind::Supply, true, 1, Qt::Key_Home, 1},       // never below Code
        {Kind::Pharmacy, true, 3, Qt::Key_Left, 3},
        {Kind::Supply, true, 4, Qt::Key_Right, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << name(c.kind) << " " << c.from << " " << c.key);
        SupplyRequestWindow &w = load(c.kind);
        // The pick moves the cursor on by itself, so at() below has to come after it to put the
        // cursor on the column the case starts from.
        if (c.picked)
            enter(w, "50001");
        at(w, 1, c.from);
        QTest::keyClick(w.txtEntry, c.key);
        EXPECT_EQ(w.mshflexEntry->Col(), c.to);
        EXPECT_EQ(w.mshflexEntry->Row(), 1);
    }
}

TEST_F(DbSupplyRequest, EnterWritesItsColumnAndMovesOn)
{
    for (Kind kind : {Kind::Pharmacy, Kind::Supply}) {
        SCOPED_TRACE(name(kind));
        SupplyRequestWindow &w = load(kind);
        FlexGrid &g = *w.mshflexEntry;

        // Zeros and spaces count as no code: the cell stays empty, yet Enter moves on instead of
        // refusing the entry.
        enter(w, " 00 ");
        EXPECT_EQ(cell(w, 1, 1), "");
        EXPECT_EQ(g.Col(), 2) << "nothing picked yet: Item Description is next";
        enter(w, "FREE TEXT");
        EXPECT_EQ(cell(w, 1, 2), "FREE TEXT");
        EXPECT_EQ(g.Col(), kind == Kind::Pharmacy ? 3 : 4);

        // Back to Code on the same line, to show that a pick replaces the description typed by
        // hand.
        at(w, 1, 1);
        enter(w, "50001");
        EXPECT_EQ(cell(w, 1, 1), "50001");
        EXPECT_EQ(cell(w, 1, 2), "PARACETAMOL 500MG TAB");
        EXPECT_EQ(cell(w, 1, 7), "0");
        // A pick writes the amount for one unit, with two decimals in the pharmacy and without in
        // the supply. Column 8 keeps a unit price: for the supply that is the out-patient price
        // 12, although this patient is charged 10.
        EXPECT_EQ(cell(w, 1, 5), kind == Kind::Pharmacy ? "10.00" : "10");
        EXPECT_EQ(cell(w, 1, 8), kind == Kind::Pharmacy ? "10.00" : "12");
        EXPECT_EQ(g.Col(), kind == Kind::Pharmacy ? 3 : 4);
        EXPECT_EQ(w.txtEntry->text(), "");
        ASSERT_FALSE(item.searches.empty());
        // A recorded search keeps its arguments in call order: the code first, then the location.
        EXPECT_EQ(item.searches.back()[0]->toString(), "50001");
        EXPECT_EQ(item.searches.back()[1]->toString(), location(kind));

        if (kind == Kind::Pharmacy) {
            // The message is announced before the key press, because that press is what raises it.
            // An unknown dosage leaves Freq. empty and the cursor where it was.
            frame().messages.expect("Dosage Code Does not Exist !");
            enter(w, "XX");
            frame().messages.verify();
            EXPECT_EQ(cell(w, 1, 3), "");
            EXPECT_EQ(g.Col(), 3);
            enter(w, "TID");
            EXPECT_EQ(cell(w, 1, 3), "TID");
            EXPECT_EQ(cell(w, 1, 4), "3") << "the dosage's doses become the quantity";
            EXPECT_EQ(g.Col(), 4);
        }
        // Replaces the 3 that the dosage gave the pharmacy line. The amount is worked out again as
        // 2 * 10 and is now written without decimals in both windows.
        enter(w, "2");
        EXPECT_EQ(cell(w, 1, 4), "2");
        EXPECT_EQ(cell(w, 1, 5), "20");
        EXPECT_EQ(g.Rows(), 3) << "a complete line adds the next one";
        EXPECT_EQ(cell(w, 2, 0), "2");
        EXPECT_EQ(g.Col(), 6);

        enter(w, "after meals");
        EXPECT_EQ(cell(w, 1, 6), "after meals");
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 1);
        at(w, 2, 6);
        enter(w, "LAST");
        EXPECT_EQ(g.Row(), 2) << "Remarks on the last line stays on that line";
        EXPECT_EQ(g.Col(), 1);
    }
}

TEST_F(DbSupplyRequest, TheFilterDropsLettersFromQuantityAndRaisesThemElsewhere)
{
    SupplyRequestWindow &w = load(Kind::Pharmacy);
    w.txtEntry->clear();
    QTest::keyClicks(w.txtEntry, "ab1");
    EXPECT_EQ(w.txtEntry->text(), "AB1");
    at(w, 1, 4);
    w.txtEntry->clear();
    // The letters are dropped but the slash passes, so "1/2" can be typed. It is refused later,
    // when Enter checks the quantity.
    QTest::keyClicks(w.txtEntry, "1a/b2");
    EXPECT_EQ(w.txtEntry->text(), "1/2");
}

TEST_F(DbSupplyRequest, AQuantityIsCheckedAgainstTheStockAndPriced)
{
    struct Case
    {
        Kind kind;
        const char *typed;
        const char *message;    // empty: accepted
        // A quantity that is no whole number stays in the editor to be corrected, and one beyond
        // the stock is cleared. For "0" the windows differ: the pharmacy clears it and the supply
        // keeps it.
        const char *editorAfter;
    };
    // Five are on hand, so "6" is one too many. "." and an empty text get the message for zero,
    // while "1/2", "1.." and "1.5" get the one for whole numbers.
    const Case cases[] = {
        {Kind::Pharmacy, "6", "Available stockOnhand for this item is : (5) \n Please enter quantity not greater", ""},
        {Kind::Supply, "6", "Available stockOnhand for this item is : (5)", ""},
        {Kind::Pharmacy, "0", "Quantity should be greater than zero!", ""},
        {Kind::Supply, "0", "Quantity should be greater than zero!", "0"},
        {Kind::Pharmacy, ".", "Quantity should be greater than zero!", ""},
        {Kind::Supply, "", "Quantity should be greater than zero!", ""},
        {Kind::Pharmacy, "1/2", "Line 1, Quantity: the quantity must be a whole number from 1 to 999.", "1/2"},
        {Kind::Supply, "1..", "Line 1, Quantity: the quantity must be a whole number from 1 to 999.", "1.."},
        {Kind::Supply, "1.5", "Line 1, Quantity: the quantity must be a whole number from 1 to 999.", "1.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << name(c.kind) << " " << c.typed);
        SupplyRequestWindow &w = load(c.kind);
        enter(w, "50001");
        at(w, 1, 4);
        frame().messages.expect(c.message);
        enter(w, c.typed);
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, 4), "");
        // Still the price of one unit that the pick wrote; a refused quantity must not touch it.
        EXPECT_EQ(cell(w, 1, 5), c.kind == Kind::Pharmacy ? "10.00" : "10") << "nothing written";
        EXPECT_EQ(w.txtEntry->text(), c.editorAfter);
        EXPECT_EQ(w.mshflexEntry->Col(), 4);
        EXPECT_EQ(w.mshflexEntry->Rows(), 2);
    }
}

// The dosage's doses become the quantity unchecked; when the stock then refuses it, the line
// keeps neither that quantity nor its amount, so nothing beyond the stock stays to be saved. A
// quantity the stock gave earlier stays when a larger one is refused.
TEST_F(DbSupplyRequest, AStockRefusalLeavesNoQuantityTheStockCannotGive)
{
    struct Case
    {
        const char *name;
        int onHand;
        const char *before;    // typed before the refused quantity; empty: the dosage's three doses
        const char *typed;     // empty: Enter on the dosage's quantity as the editor shows it
        const char *quantityAfter, *amountAfter;
    };
    // With 4 on hand, 2 is accepted and charged 2 * 10 = 20; the 6 that follows is refused and
    // both cells stay. In the other rows nothing was accepted before the refusal, so the dosage's
    // 3 and its amount are emptied.
    const Case cases[] = {
        {"the dosage's quantity, no stock", 0, "", "", "", ""},
        {"the dosage's quantity above the stock", 2, "", "", "", ""},
        {"a typed quantity above the stock", 2, "", "4", "", ""},
        {"an accepted quantity kept", 4, "2", "6", "2", "20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The quantity is checked against this table. item.Invent still says 5, which would let
        // the typed 4 of the third row through.
        db().execute("UPDATE inventory.tbInvent SET OnHand = :n", {{":n", c.onHand}});
        SupplyRequestWindow &w = load(Kind::Pharmacy);
        enter(w, "50001");
        enter(w, "TID");
        ASSERT_EQ(cell(w, 1, 4), "3");
        ASSERT_EQ(w.mshflexEntry->Col(), 4);
        // An accepted quantity sends the cursor on to the next column, so it is brought back to
        // Quantity for the second attempt.
        if (*c.before) {
            enter(w, c.before);
            at(w, 1, 4);
        }
        ASSERT_EQ(w.txtEntry->text(), *c.before ? c.before : "3");
        // The text stops at the bracket because the number behind it changes with the case.
        frame().messages.expect("Available stockOnhand for this item is : (");
        if (*c.typed)
            w.txtEntry->setText(c.typed);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, 4), c.quantityAfter);
        EXPECT_EQ(cell(w, 1, 5), c.amountAfter);
        EXPECT_EQ(cell(w, 1, 3), "TID") << "the dosage stays";
        EXPECT_EQ(w.mshflexEntry->Col(), 4);
        EXPECT_EQ(w.mshflexEntry->Row(), 1);
    }
}

// A quantity typed as a clerk types it shows as the whole number the line charges.
TEST_F(DbSupplyRequest, ATakenQuantityShowsTheWholeNumberItCharges)
{
    for (const char *typed : {" 2 ", "02", "2"}) {
        SCOPED_TRACE(typed);
        SupplyRequestWindow &w = load(Kind::Supply);
        // Charges the in-patient price, so 2 * 10 = 20 is expected however the 2 was typed.
        w.OutPatient = false;
        enter(w, "50001");
        enter(w, typed);
        EXPECT_EQ(cell(w, 1, 4), "2");
        EXPECT_EQ(cell(w, 1, 5), "20");
    }
}

TEST_F(DbSupplyRequest, TheSupplyAmountFollowsThePatientsPrice)
{
    // In-patient price 10, out-patient 12: the second quantity is priced from the same unit price.
    for (bool outPatient : {false, true}) {
        SCOPED_TRACE(outPatient);
        SupplyRequestWindow &w = load(Kind::Supply);
        // Set before the pick, so that the pick and both quantities are priced for the same
        // patient.
        w.OutPatient = outPatient;
        enter(w, "50001");
        enter(w, "2");
        EXPECT_EQ(cell(w, 1, 5), outPatient ? "24" : "20");
        at(w, 1, 4);
        enter(w, "3");
        EXPECT_EQ(cell(w, 1, 5), outPatient ? "36" : "30");
        // Column 8 holds the out-patient price for either patient; what follows OutPatient is the
        // amount.
        EXPECT_EQ(cell(w, 1, 8), "12");
    }
}

// The amount saved is the line's unit price for the patient times its whole quantity, whether
// the quantity was typed or came from the dosage; never the Amount cell's text.
TEST_F(DbSupplyRequest, SaveChargesTheUnitPriceTimesTheWholeQuantity)
{
    struct Case
    {
        Kind kind;
        bool outPatient;
        Money amount;   // three at 10 in-patient, 12 out-patient (the pharmacy has one price)
    };
    const Case cases[] = {{Kind::Pharmacy, false, Money::fromCents(3000)},
                          {Kind::Supply, false, Money::fromCents(3000)},
                          {Kind::Supply, true, Money::fromCents(3600)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << name(c.kind) << " " << c.outPatient);
        // Emptied on each pass, so that the single row counted below is the one this save wrote.
        db().execute("DELETE FROM station.tbNurseLogbook");
        SupplyRequestWindow &w = load(c.kind);
        w.OutPatient = c.outPatient;
        enter(w, "50001");
        if (c.kind == Kind::Pharmacy) {
            enter(w, "TID");   // three doses: the quantity and its amount
            EXPECT_EQ(cell(w, 1, 4), "3");
        } else {
            enter(w, "3");
        }
        // Compares the part before the decimal point, as the grid shows whole amounts: 3000 cents
        // is "30" in the cell.
        EXPECT_EQ(cell(w, 1, 5), c.amount.toDbText().section('.', 0, 0));
        // A save that read this cell would charge 1 instead of 30 or 36.
        w.mshflexEntry->setTextMatrix(1, 5, "1");   // a stale Amount text
        w.cmdMedOption[0]->click();
        const db::Recordset rs = db().query("SELECT Quantity, Amount FROM station.tbNurseLogbook");
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.integer(0, "Quantity"), 3);
        EXPECT_EQ(rs.money(0, "Amount"), c.amount);
    }
}

TEST_F(DbSupplyRequest, LinesAreAddedOnlyAfterACompleteLastLine)
{
    SupplyRequestWindow &w = load(Kind::Pharmacy);
    // The header, the finished line and the empty one added after it make three rows.
    line(w, Kind::Pharmacy, "50001");
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);
    // Line 1 entered again while line 2 is empty adds nothing.
    at(w, 1, 4);
    enter(w, "2");
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);
    EXPECT_TRUE(w.Entry->CompleteRow(1));
    EXPECT_FALSE(w.Entry->CompleteRow(2));
    // The pharmacy needs a dosage; the supply does not.
    w.mshflexEntry->setTextMatrix(1, 3, "");
    EXPECT_FALSE(w.Entry->CompleteRow(1));

    // The cells are set directly, without the editor. Code, quantity and amount complete a supply
    // line with Freq. left empty; taking the amount away makes it incomplete again.
    SupplyRequestWindow &s = load(Kind::Supply);
    s.mshflexEntry->setTextMatrix(1, 1, "50001");
    s.mshflexEntry->setTextMatrix(1, 4, "1");
    s.mshflexEntry->setTextMatrix(1, 5, "10");
    EXPECT_TRUE(s.Entry->CompleteRow(1));
    s.mshflexEntry->setTextMatrix(1, 5, "");
    EXPECT_FALSE(s.Entry->CompleteRow(1));
}

TEST_F(DbSupplyRequest, CheckCodeAndQualifiedRowReadTheOtherLines)
{
    SupplyRequestWindow &w = load(Kind::Pharmacy);
    FlexGrid &g = *w.mshflexEntry;
    g.setRows(4);
    // One code has a space in front and the one asked for below has a space behind, so they match
    // only if both are trimmed.
    g.setTextMatrix(1, 1, " 50001");
    g.setTextMatrix(2, 1, "50002");
    g.setTextMatrix(3, 1, "50003");
    g.setRow(2);
    EXPECT_TRUE(w.Entry->Check_Code("50001 "));
    EXPECT_FALSE(w.Entry->Check_Code("50002")) << "the current line is not compared";
    EXPECT_FALSE(w.Entry->Check_Code("50003")) << "nor the last line";
    g.setTextMatrix(3, 1, "");
    EXPECT_FALSE(w.Entry->QualifiedRow(3));
    // One cell that is not blank is enough to qualify a row, here the unit price in column 8;
    // spaces alone do not count.
    g.setTextMatrix(3, 8, " 1 ");
    EXPECT_TRUE(w.Entry->QualifiedRow(3));
    g.setTextMatrix(3, 8, "  ");
    EXPECT_FALSE(w.Entry->QualifiedRow(3));
}

TEST_F(DbSupplyRequest, F3EmptiesTheFirstLineOrRemovesALaterOne)
{
    for (Kind kind : {Kind::Pharmacy, Kind::Supply}) {
        SCOPED_TRACE(name(kind));
        SupplyRequestWindow &w = load(kind);
        FlexGrid &g = *w.mshflexEntry;
        // Two finished lines, the empty one added after them and the header make the four rows
        // asserted below.
        line(w, kind, "50001");
        line(w, kind, "50002");
        ASSERT_EQ(g.Rows(), 4);

        at(w, 1, 4);
        QTest::keyClick(w.txtEntry, Qt::Key_F3);
        if (kind == Kind::Supply) {
            EXPECT_EQ(cell(w, 1, 1), "50001") << "the supply window deletes only with the focus on it";
            QTest::keyClick(&w, Qt::Key_F3);
        }
        EXPECT_EQ(g.Rows(), 4);
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(cell(w, 1, col), "") << col;
        EXPECT_EQ(cell(w, 1, 7), "0");
        EXPECT_FALSE(cell(w, 1, 8).isEmpty());
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.Col(), 1);

        at(w, 2, 1);
        QTest::keyClick(&w, Qt::Key_F3);
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(w.Entry->LineCount(), 2);
        EXPECT_EQ(cell(w, 2, 0), "2");
        EXPECT_EQ(cell(w, 2, 1), "");
    }
}

TEST_F(DbSupplyRequest, ThePickRefusesWhatCannotBeRequested)
{
    // Code types the item's code itself; List types part of a name, which opens the pick list.
    enum class Route { Code, List };
    struct Case
    {
        const char *why;
        Kind kind;
        Route route;
        // Runs after the resets at the top of the loop and before the window is loaded.
        std::function<void()> arrange;
        const char *message;    // empty: no message
        ui::Answer answer;
        bool filled;
        // Looked at only when the line is not filled. An unknown or inactive item leaves its code
        // in the editor, also on the list route: "PARA" was typed, but the picked "50001" has
        // taken its place.
        const char *editorAfter;
    };
    const auto nothing = [] {};
    const auto notFound = [this]() { item.found = false; };
    const auto inactive = [this]() { item.Status = "True"; };
    // The pharmacy's list refuses on the stock in this table, the supply on the stock of the
    // looked-up item. That is why there are two ways to empty the stock: each leaves the other
    // source at 5.
    const auto noStockAt20 = [this]() {
        db().execute("UPDATE inventory.tbInvent SET OnHand = 0 WHERE LocationID = '20'");
    };
    const auto noStock = [this]() { item.Invent.StockOnHand = 0; };
    // The switch is read from the department's setup as the pick checks it.
    const auto noStockAllowed = [this]() {
        item.Invent.StockOnHand = 0;
        addSetupRow(db(), core::state().department.CurrentRevenueID, {{"AllowZeroOnHand", "1"}});
    };
    // Rows are written for both PH and CS, so that one arrangement serves either window.
    const auto requested = [this]() {
        for (const char *kind : {"PH", "CS"})
            insert("station.tbNurseLogbook", {{"IDNum", "T0001"}, {"ItemID", "50001"}, {"RevenueID", kind},
                                                {"RequestDate", TestDatabase::FixedNow}});
    };
    // Dated at the fixed test time, so that the rows fall on the day the window takes for today.
    const auto posted = [this]() {
        for (const char *kind : {"PH", "CS"})
            insert("station.tbNurseCommunicationFile", {{"IDNum", "T0001"}, {"ItemID", "50001"},
                                                          {"RevenueID", kind}, {"RecordStatus", "X"},
                                                          {"ProcessDate", TestDatabase::FixedNow}});
    };
    // The route matters as much as the stock: with none at location 20 the pharmacy refuses a pick
    // from the list but fills the line for a typed code. In the supply window the AllowZeroOnHand
    // row at 1 brings the refusal, and without it the line is filled.
    const Case cases[] = {
        {"found", Kind::Pharmacy, Route::Code, nothing, "", ui::Answer::Ok, true, ""},
        {"found", Kind::Supply, Route::List, nothing, "", ui::Answer::Ok, true, ""},
        {"unknown", Kind::Pharmacy, Route::Code, notFound, "Code Not Exists!", ui::Answer::Ok, false, "50001"},
        {"unknown", Kind::Supply, Route::List, notFound, "Code Not Exists!", ui::Answer::Ok, false, "50001"},
        {"inactive", Kind::Pharmacy, Route::Code, inactive, "Record is inactive", ui::Answer::Ok, false, "50001"},
        {"inactive", Kind::Pharmacy, Route::List, inactive, "Record is inactive", ui::Answer::Ok, false, "50001"},
        {"inactive", Kind::Supply, Route::Code, inactive, "Record is inactive", ui::Answer::Ok, false, "50001"},
        {"inactive", Kind::Supply, Route::List, inactive, "Record is inactive", ui::Answer::Ok, false, "50001"},
        {"no stock at 20", Kind::Pharmacy, Route::List, noStockAt20, "No stock available for this code!",
         ui::Answer::Ok, false, ""},
        {"no stock by code", Kind::Pharmacy, Route::Code, noStockAt20, "", ui::Answer::Ok, true, ""},
        {"no stock, flag off", Kind::Supply, Route::List, noStock, "", ui::Answer::Ok, true, ""},
        {"no stock, flag on", Kind::Supply, Route::List, noStockAllowed,
         "PARACETAMOL 500MG TAB has no stocks left. The system can't process the specified item.", ui::Answer::Ok,
         false, ""},
        {"requested, Cancel", Kind::Pharmacy, Route::Code, requested, "The Item is already requested at",
         ui::Answer::Cancel, false, ""},
        {"requested, OK", Kind::Supply, Route::Code, requested, "The Item is already requested at", ui::Answer::Ok,
         true, ""},
        {"posted, No", Kind::Supply, Route::Code, posted, "PROCCESSED TODAY", ui::Answer::No, false, ""},
        {"posted, Yes", Kind::Pharmacy, Route::Code, posted, "PROCCESSED TODAY", ui::Answer::Yes, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.why << " " << name(c.kind) << (c.route == Route::Code ? " code" : " list"));
        // Puts back whatever an earlier case changed before arrange() runs; an item left inactive,
        // for instance, would make the cases after it fail.
        item.found = true;
        item.Status = "False";
        item.Invent = {5, Money::fromCents(1000), Money::fromCents(1200)};
        core::state().setup.SetupAllowZeroOnHand = false;
        db().execute("UPDATE inventory.tbInvent SET OnHand = 5");
        db().execute("DELETE FROM station.tbNurseLogbook");
        db().execute("DELETE FROM station.tbNurseCommunicationFile");
        // Setup rows go as well, so that the switch one case turns on does not reach the next.
        putInPlace(db(), "DELETE FROM radiology.tbRadioSetup");
        c.arrange();
        SupplyRequestWindow &w = load(c.kind);
        // The pick is registered under location and typed text, so "PARA" gives 50001 only if the
        // window asks with its own location.
        drugList->picks.insert({location(c.kind), "PARA"}, "50001");
        if (*c.message)
            frame().messages.expect(c.message, c.answer);
        enter(w, c.route == Route::Code ? "50001" : "PARA");
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, 1), c.filled ? "50001" : "");
        EXPECT_EQ(cell(w, 1, 2), c.filled ? "PARACETAMOL 500MG TAB" : "");
        EXPECT_EQ(w.mshflexEntry->Col(), c.filled ? (c.kind == Kind::Pharmacy ? 3 : 4) : 1);
        if (!c.filled) {
            EXPECT_EQ(w.txtEntry->text(), c.editorAfter);
        }
        if (c.route == Route::List) {
            ASSERT_FALSE(drugList->shown.empty());
            EXPECT_EQ(drugList->shown.back().title, c.kind == Kind::Pharmacy ? "List Of Medicines" : "List Of Supplies");
            EXPECT_EQ(drugList->shown.back().location, location(c.kind));
        }
    }
}

TEST_F(DbSupplyRequest, AListClosedWithoutAPickOrASecondLineOfTheSameItemLeavesTheLine)
{
    for (Kind kind : {Kind::Pharmacy, Kind::Supply}) {
        SCOPED_TRACE(name(kind));
        SupplyRequestWindow &w = load(kind);
        // Counted before the entry, because a list closed without a pick must add no message.
        // "ASPIRIN" has no pick registered, so the list returns nothing.
        const std::size_t shown = frame().messages.shown().size();
        enter(w, "ASPIRIN");
        EXPECT_EQ(cell(w, 1, 1), "");
        EXPECT_EQ(w.mshflexEntry->Col(), 1);
        EXPECT_EQ(frame().messages.shown().size(), shown);

        line(w, kind, "50001");
        at(w, 2, 1);
        frame().messages.expect("Can't Request the Same Medicine!");
        enter(w, "50001");
        frame().messages.verify();
        EXPECT_EQ(cell(w, 2, 1), "");
        EXPECT_EQ(w.txtEntry->text(), "");
    }
}

TEST_F(DbSupplyRequest, PharmacyPricesFollowTheInventoryLink)
{
    // Out-patient T0001 is in room class A: the socialized out-patient price.
    insert("inventory.tbInvSocialize", {{"LocationID", "20"}, {"ItemID", "50001"}, {"RoomClassID", "A"},
                                        {"SellingPriceIn", pesos(11)}, {"SellingPriceOut", pesos(13.5)}});
    // With the link on, the price is the 13.50 stored for room class A; with it off, it is the
    // item's own in-patient price, 10.00. The look-up takes four arguments in the first case, the
    // patient's number being the fourth, and two in the second.
    for (const auto &[link, price] : {std::pair{true, "13.50"}, {false, "10.00"}}) {
        SCOPED_TRACE(link);
        core::state().hospital.InventoryLinkEnabled = link;
        SupplyRequestWindow &w = load(Kind::Pharmacy);
        enter(w, "50001");
        EXPECT_EQ(cell(w, 1, 5), price);
        EXPECT_EQ(cell(w, 1, 8), price);
        ASSERT_FALSE(item.searches.empty());
        EXPECT_EQ(item.searches.back().size(), link ? 4u : 2u);
        if (link) {
            EXPECT_EQ(item.searches.back()[3]->toString(), "T0001") << "this window's patient";
        }
    }
}
