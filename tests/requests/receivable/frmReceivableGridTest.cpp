/*
 * Drives the charge grid of the receivable entry window as a clerk would, by clicks and typed
 * entries, and checks the cells, the cursor, the open editor and the running total after each
 * move. An entry on a line goes from department to code and then through whichever of price,
 * quantity, amount and films that line stops at, and leaving a cell adds up the Amount column
 * again. Settings reach the grid from the global state and from the department's setup row, so
 * tests put them in place before the step that reads them. The table tests drop the open windows
 * before each case so that nothing typed in one reaches the next.
 */
#include "requests/receivable/ReceivableGridFixture.h"

#include "films/frmFilms.h"
#include "support/RowsInPlace.h"
#include "support/SetupRows.h"
#include "support/FakeCodeSearch.h"

#include <QPushButton>

using F = pricing::ChargeField;


// The film column can be seen and typed in just when films are on and film stock cards are off.
// With both on it goes back to width 0 and stays locked, the same as with films off.
TEST_F(DbReceivableGrid, TheGridIsLaidOutOnceWithItsOpenColumns)
{
    struct Case
    {
        bool film, stockCard;
        int filmWidth;
        bool filmOpen;
    };
    const Case cases[] = {{false, false, 0, false}, {true, false, 500, true}, {true, true, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.film) + std::to_string(c.stockCard));
        // The old window has to go before the settings change, or opened() could hand back a grid
        // laid out under the previous case.
        ui::windows().clear();
        core::state().setup.SetupFilm = c.film;
        core::state().setup.SetupFilmStockCard = c.stockCard;
        frmReceivableEntry &w = opened();
        EXPECT_EQ(w.grdTable->Cols(), 34);
        EXPECT_EQ(w.grdTable->Rows(), 2);
        // Plain column numbers are used here on purpose: tests that go through column() would
        // follow a column that moved, while these checks fail.
        EXPECT_EQ(w.grdTable->ColWidth(8), c.filmWidth);
        EXPECT_EQ(w.grdTable->TextMatrix(0, 8), "Film?");
        EXPECT_EQ(w.grdTable->TextMatrix(0, 9), "Can Edit?");
        EXPECT_EQ(w.grdTable->TextMatrix(0, 21), "InventoryCode");
        EXPECT_EQ(w.grdTable->TextMatrix(0, 22), "");
        // Comparing the whole list catches a column opened by mistake as well as one left locked.
        // Column 0 is left out.
        std::vector<int> open;
        for (int col = 1; col < 34; ++col)
            if (!w.engine().flags().ColumnLocked[size_t(col)])
                open.push_back(col);
        EXPECT_EQ(open, (c.filmOpen ? std::vector<int>{1, 2, 5, 8} : std::vector<int>{1, 2, 5}));
    }
}

// End to end: an exam, a "Y" exam whose quantity and amount are typed, a supply whose price and
// quantity are typed, a radiologist's fee typed as its Price; the total is the Amount column.
TEST_F(DbReceivableGrid, ExamsASupplyAndADoctorsFeeMakeTheTotal)
{
    frmReceivableEntry &w = opened();
    click(1, F::Department);
    EXPECT_EQ(cell(1, F::Department), "XR") << "an empty department takes the current one";
    EXPECT_TRUE(editorOn(1, F::Department));
    type("XR");
    EXPECT_EQ(cursor(), std::pair(1, column(F::Code)));
    // An exam that is not a "Y" line needs nothing after its code: the quantity becomes 1, the
    // amount 450.00, and the cursor goes straight to the next line. The code is typed in small
    // letters and kept in capitals.
    type("xr001");
    EXPECT_EQ(cell(1, F::Code), "XR001");
    EXPECT_EQ(cell(1, F::Quantity), "1");
    EXPECT_EQ(cell(1, F::Amount), "450.00");
    EXPECT_EQ(w.txtTotal->text(), "450.00");
    EXPECT_EQ(cursor(), std::pair(2, column(F::Department)));

    type("XR");
    // A "Y" exam stops at Quantity and again at Amount. Two of them come to 3000.00, and the 2500
    // typed over that is what the total counts.
    type("XR950");
    EXPECT_EQ(cell(2, F::CanEdit), "Y");
    EXPECT_TRUE(editorOn(2, F::Quantity)) << "Price is passed on a Y line";
    type("2");
    EXPECT_EQ(cell(2, F::Amount), "3000.00");
    EXPECT_TRUE(editorOn(2, F::Amount));
    type("2500");
    EXPECT_EQ(cell(2, F::Amount), "2500.00") << "an amount typed stays";
    EXPECT_EQ(cursor(), std::pair(3, column(F::Department)));

    // The department alone already fills the line: its name stands in Description until a supply
    // replaces it, and its location is what the supply look-up needs.
    type("SP");
    EXPECT_EQ(cell(3, F::Description), "SUPPLY ROOM");
    EXPECT_EQ(cell(3, F::Location), "21");
    type("40001");
    EXPECT_EQ(cell(3, F::Description), "GAUZE");
    EXPECT_EQ(cell(3, F::Price), "14.00") << "an out-patient pays the out-patients' price";
    EXPECT_TRUE(editorOn(3, F::Price));
    type("14");
    EXPECT_TRUE(editorOn(3, F::Quantity));
    type("3");
    EXPECT_EQ(cell(3, F::Amount), "42.00");
    // Nothing is typed over the 42.00 (14.00 times 3), so Enter accepts it and ends the line.
    type("");
    EXPECT_EQ(cursor(), std::pair(4, column(F::Department)));

    type("RD");
    type("D1");
    EXPECT_EQ(cell(4, F::Code), "D1");
    EXPECT_EQ(cell(4, F::Description), "PROF. FEE: DR. GARCIA, ANTONIO");
    EXPECT_EQ(cell(4, F::Quantity), "1");
    EXPECT_TRUE(editorOn(4, F::Price));
    type("500");
    EXPECT_EQ(cell(4, F::Amount), "500.00") << "a fee shows at its Enter the amount it is charged";
    type("1");
    EXPECT_EQ(cell(4, F::Amount), "500.00");
    EXPECT_TRUE(editorOn(4, F::Amount)) << "Amount stays open after a doctor's code";
    type("");
    EXPECT_EQ(w.txtTotal->text(), "3492.00");

    // The doctor pick lists every doctor; the choice fills both boxes and opens the grid.
    w.grdTable->setEnabled(false);
    // D9 is no doctor on file, so a list narrowed by what the box holds would have nobody to
    // offer; getting D1 shows that the box is ignored.
    w.txtDoctorID->setText("D9");
    w.cmdDoctor->click();
    EXPECT_EQ(w.txtDoctorID->text(), "D1");
    EXPECT_EQ(w.txtDoctor->text(), "GARCIA, ANTONIO LIM");
    EXPECT_TRUE(w.grdTable->isEnabled());
}

// Where the editor lands as it enters a cell, by the line and the settings.
TEST_F(DbReceivableGrid, EnteringACellFollowsTheLineAndTheSettings)
{
    // FilmButton means that cmdFilm is shown in the cell in place of the text editor; Nothing
    // means that the click opens neither.
    enum class Lands { Editor, FilmButton, Nothing };
    struct Case
    {
        const char *name;
        F field;
        const char *classification, *canEdit;
        bool film, enabled, reasonSetting;
        const char *reason;
        Lands lands;
        // The cell where the cursor ends, which differs from the clicked one when the line has no
        // use for that column.
        std::pair<int, F> at;
        const char *focus;   // "editor", "reason" or "" (not asked)
    };
    const Case cases[] = {
        {"film cell, A line", F::FilmEntry, "A", "N", true, true, false, "", Lands::FilmButton, {1, F::FilmEntry}, ""},
        {"film cell, other line", F::FilmEntry, "B", "N", true, true, false, "", Lands::Editor, {2, F::Department}, ""},
        {"Y line's Price", F::Price, "B", "Y", false, true, false, "", Lands::Editor, {1, F::Quantity}, ""},
        {"disabled grid", F::Code, "B", "N", false, false, false, "", Lands::Nothing, {1, F::Code}, ""},
        {"reason missing", F::Code, "B", "N", false, true, true, "", Lands::Editor, {1, F::Code}, "reason"},
        {"reason typed", F::Code, "B", "N", false, true, true, "Cough", Lands::Editor, {1, F::Code}, "editor"},
        {"reason not asked", F::Code, "B", "N", false, true, false, "", Lands::Editor, {1, F::Code}, "editor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::windows().clear();
        setSetupColumns(db(), "XR", {{"Film", c.film ? "1" : "0"}, {"ImagingReason", c.reasonSetting ? "1" : "0"}});
        frmReceivableEntry &w = opened();
        w.txtReason->setText(c.reason);
        // The cells are filled directly, without the code entry, so that a case can pair any
        // classification with any CanEdit value.
        w.grdTable->setTextMatrix(1, column(F::Department), "XR");
        w.grdTable->setTextMatrix(1, column(F::Code), "XR001");
        w.grdTable->setTextMatrix(1, column(F::Classification), c.classification);
        w.grdTable->setTextMatrix(1, column(F::CanEdit), c.canEdit);
        // No editor has seen this amount, so finding 450.00 in txtTotal afterwards proves that the
        // click itself added up the column, on the disabled grid too.
        w.grdTable->setTextMatrix(1, column(F::Amount), "450.00");
        // With these columns unlocked, a click that passes over Price does so because of the "Y"
        // line and not because of a lock.
        for (const F open : {F::Price, F::Quantity, F::Amount})
            w.engine().flags().ColumnLocked[size_t(column(open))] = false;
        w.grdTable->setEnabled(c.enabled);
        click(1, c.field);
        EXPECT_EQ(cursor(), std::pair(c.at.first, column(c.at.second)));
        EXPECT_EQ(!w.txtEntry->isHidden(), c.lands == Lands::Editor);
        EXPECT_EQ(!w.cmdFilm->isHidden(), c.lands == Lands::FilmButton);
        // A missing reason does not keep the editor from opening on the cell; it only sends the
        // keyboard to txtReason instead.
        if (QLatin1String(c.focus) == QLatin1String("reason")) {
            EXPECT_EQ(w.focusWidget(), w.txtReason);
        } else if (QLatin1String(c.focus) == QLatin1String("editor")) {
            EXPECT_EQ(w.focusWidget(), w.txtEntry);
        }
        // The total follows the cell left, wherever the cursor lands.
        EXPECT_EQ(w.txtTotal->text(), "450.00");
        if (c.at.first == 2) {
            EXPECT_EQ(cell(2, F::Department), "XR") << "the line moved to takes the department";
        }
    }
}

// Enter in Quantity, Amount and Price, and the characters each column takes.
TEST_F(DbReceivableGrid, KeysOfTheEditorByColumn)
{
    frmReceivableEntry &w = opened();
    w.grdTable->setTextMatrix(1, column(F::Department), "XR");
    w.grdTable->setTextMatrix(1, column(F::Code), "XR950");
    // 100.00 times 2 is the 200.00 that the amount cases below fall back to.
    w.grdTable->setTextMatrix(1, column(F::Price), "100.00");
    w.grdTable->setTextMatrix(1, column(F::Quantity), "2");
    w.grdTable->setTextMatrix(1, column(F::Classification), "B");
    // Each move closes Price and Quantity again on this line: the clerk's click finds them open.
    auto clickOpen = [&](F field) {
        for (const F open : {F::Price, F::Quantity, F::Amount})
            w.engine().flags().ColumnLocked[size_t(column(open))] = false;
        click(1, field);
    };

    // On a "Y" line an amount typed stays (0: the price times the quantity); one that is no amount
    // is refused and the cell is put back. On another line the save prices the line, so Enter
    // shows that amount and says so.
    const struct
    {
        // A null message means that the entry is taken without a word.
        const char *canEdit, *typed, *amount, *message;
    } amounts[] = {
        {"Y", "0", "200.00", nullptr},
        {"Y", "abc", "200.00", "Line 1, Amount: \"abc\" is not an amount that can be charged."},
        {"Y", "1,250", "1250.00", nullptr},
        {"Y", "250", "250.00", nullptr},
        {"", "250", "200.00",
         "Line 1, Amount: FLUOROSCOPY is charged at its price and quantity, 200.00; its amount cannot be typed."},
    };
    // The refusal names the line by its description, so this must be set before the cases run.
    w.grdTable->setTextMatrix(1, column(F::Description), "FLUOROSCOPY");
    for (const auto &a : amounts) {
        SCOPED_TRACE(a.typed);
        w.grdTable->setTextMatrix(1, column(F::CanEdit), a.canEdit);
        clickOpen(F::Amount);
        w.txtEntry->clear();
        // The text is put into the cell with the editor empty, so Enter has to judge it as it
        // stands and the filter on typed keys cannot drop the letters of "abc" first. The comma of
        // "1,250" is accepted and gone from the 1250.00 shown.
        w.grdTable->setTextMatrix(1, column(F::Amount), a.typed);
        if (a.message)
            frame().messages.expect(a.message);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        frame().messages.verify();
        EXPECT_EQ(cell(1, F::Amount), a.amount);
        EXPECT_EQ(w.txtTotal->text(), a.amount);
    }
    w.grdTable->setTextMatrix(1, column(F::CanEdit), "");

    // Quantity drops letters and the minus but keeps digits, spaces, the point and the plus, so
    // "1a-2 .5+" becomes "12 .5+". Code and Department turn letters into capitals as they are
    // typed.
    const struct { F field; const char *typed, *shown; } filters[] = {
        {F::Quantity, "1a-2 .5+", "12 .5+"}, {F::Price, "x9", "9"}, {F::Code, "xr", "XR"}, {F::Department, "sp", "SP"}};
    for (const auto &f : filters) {
        SCOPED_TRACE(f.typed);
        clickOpen(f.field);
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, f.typed);
        EXPECT_EQ(w.txtEntry->text(), f.shown);
        EXPECT_EQ(cell(1, f.field), f.shown) << "the cell shows what is typed";
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        EXPECT_TRUE(w.txtEntry->isHidden());
    }

    // The quantity of a film line is confirmed as the editor reaches it.
    w.grdTable->setTextMatrix(1, column(F::Price), "100.00");
    w.grdTable->setTextMatrix(1, column(F::Classification), "A");
    // Left blank, the quantity of an "A" line becomes 1 without a key pressed, the amount follows
    // as 100.00 times 1, and the cursor is already on Amount.
    w.grdTable->setTextMatrix(1, column(F::Quantity), "");
    clickOpen(F::Quantity);
    EXPECT_EQ(cell(1, F::Quantity), "1");
    EXPECT_EQ(cell(1, F::Amount), "100.00");
    EXPECT_EQ(cursor(), std::pair(1, column(F::Amount)));
}

// The code column's refusals, and supplies by number and by name at either price.
TEST_F(DbReceivableGrid, CodeEntryByTheLinesDepartment)
{
    struct Case
    {
        const char *name;
        const char *department, *typed;
        // Either of the last two switches is enough to move the supply from 14.00 to the
        // in-patient price of 12.50; found decides whether the item look-up succeeds.
        bool found, admitted, priceInSetting;
        QStringList messages;
        const char *code, *description, *price;
        F cursorAt;
    };
    const QString notFound = "Supply not found on file.";
    // An accepted supply moves on to Price. A refused code stays in its cell with the cursor on
    // it, the department's name remains as the description and the price stays blank, so the line
    // cannot be charged by accident. A department without a location ends the same way, but with
    // no message expected.
    const Case cases[] = {
        {"supply by number", "SP", "40001", true, false, false, {}, "40001", "GAUZE", "14.00", F::Price},
        {"supply by name", "SP", "GAUZE", true, false, false, {}, "40001", "GAUZE", "14.00", F::Price},
        {"supply, an admission", "SP", "40001", true, true, false, {}, "40001", "GAUZE", "12.50", F::Price},
        {"supply, in-patient prices set", "SP", "40001", true, false, true, {}, "40001", "GAUZE", "12.50", F::Price},
        {"supply not found", "SP", "40009", false, false, false, {notFound}, "40009", "SUPPLY ROOM", "", F::Code},
        {"no pick from the list", "SP", "COTTON", false, false, false, {notFound}, "COTTON", "SUPPLY ROOM", "", F::Code},
        {"a department without a location", "LB", "40001", true, false, false, {}, "40001", "LABORATORY", "", F::Code},
        {"doctor not found", "RD", "D9", true, false, false, {"Invalid Code."}, "D9", "RADIOLOGIST'S FEE", "", F::Code},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::windows().clear();
        item.found = c.found;
        core::state().ris.RisSellingPriceIn = c.priceInSetting;
        frmReceivableEntry &w = opened();
        // The price follows the patient number the header shows: an admission's ends in a digit.
        if (c.admitted)
            w.txtOPDNo->setText("2470005");
        for (const QString &message : c.messages)
            frame().messages.expect(message);
        // The refusals come up while the code is being entered, so they have to be announced to
        // the frame before this call.
        line(1, c.department, c.typed);
        frame().messages.verify();
        EXPECT_EQ(cell(1, F::Code), c.code);
        EXPECT_EQ(cell(1, F::Description), c.description);
        EXPECT_EQ(cell(1, F::Price), c.price);
        EXPECT_EQ(cursor(), std::pair(1, column(c.cursorAt)));
    }
    // The latest list shown over all the cases carries the department's name in mixed case, while
    // the grid line has it in capitals.
    EXPECT_EQ(m_list->shown.back().title, "Supply Room");
}

// Without the setup row the exam is not priced: the line keeps the department's name, the amount
// stays blank and the cursor waits on the code.
TEST_F(DbReceivableGrid, ADepartmentWithoutItsSetupRowPricesNothing)
{
    opened();
    // The row is deleted after the window has opened, so the load succeeds and it is the code
    // entry, reading the row again, that finds it gone.
    putInPlace(db(), "DELETE FROM radiology.tbRadioSetup WHERE Department = 'XR'");
    frame().messages.expect("Please contact IT Department for revenue settings.\n*Revenue Markups\n*Request Settings\n"
                            "*Result security preferences");
    line(1, "XR", "XR001");
    frame().messages.verify();
    EXPECT_EQ(cell(1, F::Description), "X-RAY");
    EXPECT_EQ(cell(1, F::Amount), "");
    EXPECT_EQ(cursor(), std::pair(1, column(F::Code)));
}

// An unknown department must not let the cursor through to Code, where the entry is looked up by
// the line's department.
TEST_F(DbReceivableGrid, ADepartmentCodeNotFoundKeepsTheEditorOnIt)
{
    opened();
    frame().messages.expect("Item does not exists.");
    click(1, F::Department);
    type("ZZ");
    frame().messages.verify();
    EXPECT_TRUE(editorOn(1, F::Department));
}

// Under film stock cards, finishing an exam line collects its standard supplies; leaving it
// again replaces them, and another department's line collects nothing.
TEST_F(DbReceivableGrid, FinishingAnExamLineCollectsItsSuppliesInStockCardMode)
{
    // The code entry loads the department's setup row again: the switch is the row's.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FilmStockCard = '1' WHERE Department = 'XR'");
    // The standard supply is tied to the department and the exam code together; finishing a line
    // with XR001 is what brings it into grdSupplies.
    insert("radiology.tbExamSupplies", {{"DepartmentID", "XR"}, {"ExamCode", "XR001"}, {"RevenueID", "SP"},
                                        {"ItemID", "40002"}, {"Itemdesc", "FILM 14X17"}, {"Quantity", 1.0},
                                        {"Location", "21"}, {"InventoryCode", "SUP-RAD"}});
    frmReceivableEntry &w = opened();
    line(1, "XR", "XR001");
    EXPECT_EQ(cursor(), std::pair(2, column(F::Department)));
    EXPECT_EQ(w.SupplyRowCount(), 1);
    EXPECT_EQ(w.grdSupplies->TextMatrix(1, 8), "1");
    click(1, F::Code);
    type("XR001");
    // The old row is blanked and not removed, so SupplyRowCount() counts blank rows as well: 1
    // before, 2 now, with only row 2 holding an item. Code that walks the supplies has to skip
    // rows whose column 2 is empty.
    EXPECT_EQ(w.SupplyRowCount(), 2) << "a fresh copy after the blanked one";
    EXPECT_EQ(w.grdSupplies->TextMatrix(1, 2), "");
    EXPECT_EQ(w.grdSupplies->TextMatrix(2, 2), "40002");
    line(2, "SP", "40001");
    type("14");
    // Enter in Quantity ends this line without a stop at Amount. The count of 2 is checked only
    // after the line is finished, since that is the moment at which an exam line would collect.
    type("1");
    EXPECT_EQ(cursor(), std::pair(3, column(F::Department)));
    EXPECT_EQ(w.SupplyRowCount(), 2);
}

// The films of an "A" line: counts handed over as whole numbers and written back.
TEST_F(DbReceivableGrid, TheFilmButtonKeepsTheLinesFilmCounts)
{
    // The switch is needed in both places: the code entry reads the setup row again, and the state
    // is what the window opens with.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET Film = '1' WHERE Department = 'XR'");
    core::state().setup.SetupFilm = true;
    for (const char *code : {"1", "2", "3"})
        insert("radiology.tbBuildFilms", {{"GType", "2"}, {"Code", code}, {"Description", QStringLiteral("SIZE %1").arg(code)},
                                          {"Active", 1}, {"revenue", "XR"}});
    frmReceivableEntry &w = opened();
    line(1, "XR", "XR001");
    // Entering the code of an "A" line has to leave the cursor at the film cell, or there is no
    // button to click below.
    ASSERT_FALSE(w.cmdFilm->isHidden());
    const int film1 = column(F::Film1);
    // Neither text is a whole number: 2.5 is cut to 2 and "abc" counts as 0, both on the way to
    // the film window and when the counts are written back.
    w.grdTable->setTextMatrix(1, film1, "2.5");
    w.grdTable->setTextMatrix(1, film1 + 1, "abc");
    std::vector<int> handed;
    // This must be registered before the click, because it reads the counts while the film window
    // is up and then closes it.
    frame().windows.onShow<frmFilms>([&handed](frmFilms &films) {
        handed = {films.Film[0], films.Film[1]};
        films.close();
    });
    w.cmdFilm->click();
    EXPECT_EQ(handed, (std::vector<int>{2, 0}));
    QStringList counts;
    // The film counts lie in seven neighbouring columns from Film1 on; those that were blank come
    // back as "0".
    for (int col = film1; col < film1 + 7; ++col)
        counts << w.grdTable->TextMatrix(1, col);
    EXPECT_EQ(counts, (QStringList{"2", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(cursor(), std::pair(2, column(F::Department)));
}

TEST_F(DbReceivableGrid, ADoctorPickCancelledKeepsTheBoxes)
{
    auto search = std::make_unique<FakeCodeSearch>();
    // The plain pointer is taken before ownership moves to the globals, so that the recorded call
    // can still be read at the end.
    FakeCodeSearch *fake = search.get();
    components::globals().CodeSearch = std::move(search);
    frmReceivableEntry &w = opened();
    w.txtDoctorID->setText("D7");
    w.txtDoctor->setText("REYES, ANA");
    // A pick would enable the grid, so starting with it disabled shows that a cancelled one leaves
    // it alone.
    w.grdTable->setEnabled(false);
    w.cmdDoctor->click();
    EXPECT_EQ(w.txtDoctorID->text(), "D7");
    EXPECT_EQ(w.txtDoctor->text(), "REYES, ANA");
    EXPECT_FALSE(w.grdTable->isEnabled());
    ASSERT_EQ(fake->calls.size(), 1u);
    EXPECT_EQ(fake->calls[0].criteria, "") << "the whole list";
    // The search is asked for doctors with empty criteria although the box holds D7.
    EXPECT_EQ(fake->calls[0].kind, Searchlet::clsCodeSearch::Doctors);
}

// The texts go to the brief history with backticks for apostrophes, trimmed; the number as typed.
TEST_F(DbReceivableGrid, TheDiagnosisSendsTheReasonAndTheHistory)
{
    frmReceivableEntry &w = opened();
    w.txtReason->setText("  patient's cough ");
    w.txtSurgical->setText(" NONE ");
    w.txtDiagnosis->setText("KEPT");
    db().setRecordCalls(true);
    w.GetDiagnosis();
    // Without this flag the test would pass when the procedure is never called, since the checks
    // inside the loop would not run.
    bool called = false;
    for (const auto &call : db().calls())
        if (call.name.endsWith(QLatin1String("Radio_BriefHistory"), Qt::CaseInsensitive)) {
            called = true;
            ASSERT_EQ(call.arguments.size(), 4);
            EXPECT_EQ(call.arguments[0].toString(), "0");
            EXPECT_EQ(call.arguments[1].toString(), "24702OP");
            // Only the outer spaces go; the one between the words stays.
            EXPECT_EQ(call.arguments[2].toString(), "patient`s cough");
            EXPECT_EQ(call.arguments[3].toString(), "NONE");
        }
    EXPECT_TRUE(called);
    EXPECT_EQ(w.txtDiagnosis->text(), "KEPT") << "the returned row is not shown";
}
