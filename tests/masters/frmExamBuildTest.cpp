/*
 * Drives the exam build window through its widgets and handlers against a session database. The
 * fixture stores a small X-ray department, fills the global state, and puts in a drug list and a
 * drug look-up that the tests script. A test passes open() a function that runs while the window
 * is shown modally; the window is then closed. Results are read back from the widgets, the
 * recorded procedure calls and the stored rows. Expected messages and further windows are queued
 * before the action that brings them up, because that action does not return until they are
 * answered.
 */
#include "masters/frmExamBuild.h"
#include "masters/ExamEntry.h"
#include "masters/frmSearchFormFormats.h"
#include "core/Rates.h"
#include "core/State.h"
#include "pricing/DatabasePorts.h"
#include "requests/shared/SuppliesGrid.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "shell/ProgramComponents.h"
#include "support/ConnectionCut.h"
#include "support/FailureTold.h"
#include "support/FakeDrugList.h"
#include "support/RecordedCalls.h"
#include "support/RecordingDrugInfo.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/ScriptedInputs.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>

namespace {

using Boxes = std::array<const char *, 14>;

// X-ray ("XR", section type "XRAY") lists CHEST PA (XR001, classification A, exam rates A
// 1500.00, B 1250.50 and I 900; reader's fees A 300, B NULL; HMO rate A 1800; HMO reader's fee A
// 360), SKULL (B), PELVIS (C), HAND (D) and an inactive OLD CHEST. XR001 opens quantities up to 3,
// is a supply item, has the chest result form, a default film and one standard supply. The
// supplies come from the code SP (location 21); the logged-in user is E1.
class DbExamBuild : public DbSessionTest
{
protected:
    // The order matters towards the end: the factory is set before the searcher is created from
    // it, and call recording is switched on last, so that nothing done here counts among the calls
    // a test reads.
    DbExamBuild()
    {
        // FilmStockCard starts as "0", so the film's description comes from the film table; the
        // test with stock cards switches both this column and the state's flag.
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .setup = {{"FilmStockCard", "0"}}});
        insert("radiology.tbRadioExamSection", {{"RevenueID", "XR"}, {"SectionID", "CHE"}, {"SectionName", "CHEST"}});
        insert("radiology.tbRadioExamSection", {{"RevenueID", "XR"}, {"SectionID", "SKU"}, {"SectionName", "SKULL"}});
        // Columns left out here stay NULL and show as 0. The rate boxes run by letter from index
        // 0, so RateI fills index 8, the ninth figure in the texts that boxes() gives.
        insert("radiology.tbBillExamListing",
               {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"SectionID", "CHE"},
                {"Status", "A"}, {"Classification", "A"}, {"FORMTYPE", "XRCHEST"}, {"RateA", pesos(1500)},
                {"RateB", pesos(1250.5)}, {"RateI", pesos(900)}, {"ReaderFeeA", pesos(300)},
                {"HMORateA", pesos(1800)}, {"HMOReaderFeeA", pesos(360)}});
        // These four share the same amounts, with a different A amount per set: 700 rate, 140
        // reader's fee, 800 HMO rate, 160 HMO reader's fee. The first box alone therefore tells
        // which set the window loaded.
        const struct { const char *code, *name, *classification, *status; } others[] = {
            {"XR002", "SKULL", "B", "A"}, {"XR003", "PELVIS", "C", "A"}, {"XR004", "HAND", "D", "A"},
            {"XR010", "OLD CHEST", "A", "I"}};
        for (const auto &e : others)
            insert("radiology.tbBillExamListing",
                   {{"RevenueID", "XR"}, {"ItemID", e.code}, {"Description", e.name}, {"SectionID", "SKU"},
                    {"Status", e.status}, {"Classification", e.classification}, {"RateA", pesos(700)},
                    {"ReaderFeeA", pesos(140)}, {"HMORateA", pesos(800)}, {"HMOReaderFeeA", pesos(160)}});
        // Of the two exams with a row here, XR001 has open quantity and the supply mark, and XR002
        // has both off. The other exams have no row at all.
        insert("build_file.tbCoXrayExam",
               {{"XrayExamID", "XR001"}, {"OpenQuantity", "1"}, {"MaxQty", 3}, {"isSupply", "1"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR002"}, {"OpenQuantity", "0"}, {"isSupply", "0"}});
        insert("radiology.tbRadioFormFormats",
               {{"FormType", "XRCHEST"}, {"FormDescription", "CHEST FORM"}, {"Active", "1"}, {"DepartmentID", "XR"}});
        insert("radiology.tbInvDefaultFilm", {{"ItemID", "XR001"}, {"DepartmentID", "XR"}, {"FilmCode", "40002"}});
        // Film 40002 has one name here and another in the inventory master below, so the
        // description shown tells which of the two tables it was read from.
        insert("radiology.tbBuildFilms",
               {{"GType", "1"}, {"Code", "40002"}, {"Description", "14X17 SIZE"}, {"Active", 1}, {"revenue", "XR"}});
        insert("inventory.tbInvMaster", {{"ItemID", "40002"}, {"ItemName", "X-RAY FILM 14X17"}});
        insert("radiology.tbExamSupplies",
               {{"DepartmentID", "XR"}, {"ExamCode", "XR001"}, {"RevenueID", "SP"}, {"ItemID", "40001"},
                {"Itemdesc", "GAUZE"}, {"Quantity", 2}, {"Location", "21"}, {"InventoryCode", "SUP-RAD"}});
        // XRActive "Y" is what offers SP to the XRAY section type. It is the only code so marked,
        // which the revenue look-up test relies on.
        insert("build_file.tbCoRevenueCode",
               {{"RevenueID", "SP"}, {"ItemName", "RADIOLOGY SUPPLIES"}, {"LocationID", "21"}, {"RecordStatus", "A"},
                {"DepartmentCode", "XR"}, {"risactive", "1"}, {"InvCode", "SUP-RAD"}, {"XRActive", "Y"}});
        // M02 goes in before M01, so a machine list starting with M01 shows that the order is not
        // merely that of insertion.
        insert("radiology.tbRadioBuildMachines", {{"MachineID", "M02"}, {"MachineName", "CT ROOM"}});
        insert("radiology.tbRadioBuildMachines", {{"MachineID", "M01"}, {"MachineName", "DR ROOM"}});

        // This state is global and is read by the code under test; tests that need other settings
        // change its fields after this constructor has run and before they open the window.
        core::State &s = core::state();
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentRevenueID = "XR";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.setup.SetupFilm = true;
        components::setFactory(&shell::programFactory());
        components::globals().Searcher = components::factory().createFindora();
        components::globals().Searcher->Initialize_Classes();
        // The raw pointer is taken before the move. The globals then own the list, and drugList is
        // valid only as long as they keep this one.
        auto list = std::make_unique<FakeDrugList>();
        drugList = list.get();
        components::globals().DrugList = std::move(list);
        drug = &RecordingDrugInfo::install();
        enable("1");
        db().setRecordCalls(true);
    }
    // A derived destructor's body runs before the base class is destroyed, so the windows go while
    // the session and its database still exist.
    ~DbExamBuild() override { ui::windows().clear(); }

    // Sets the per-user switch for price changes: "1" allows New, Edit and Save, "0" shuts them.
    // The constructor turns it on, so only the test of the switch itself has to call this.
    static void enable(const char *value)
    {
        settings::SaveSetting("RURUVORIRUZERAD", "UPDATEPROCPRICE", "ISENABLED", QLatin1String(value));
    }
    // Registers act for the next showing, then shows the window modally. The close after act is
    // what lets showModal return. A failed ASSERT inside act returns from act alone, so the close
    // still runs and the test does not hang.
    void open(const std::function<void(frmExamBuild &)> &act)
    {
        frame().windows.onShow<frmExamBuild>([act](frmExamBuild &w) {
            act(w);
            w.close();
        });
        ui::showModal(ui::form<frmExamBuild>());
    }
    // Opens the exam on the list's row of that code, as Enter on the row does.
    static void openRow(frmExamBuild &w, const QString &code)
    {
        // Row 0 holds the headings. When no row has the code, the current row stays as it was and
        // that one is opened, so callers pass a code that is listed.
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            if (w.grdTable->TextMatrix(row, 1) == code)
                w.grdTable->setRow(row);
        // Calls the handler directly, so the button's enabled state plays no part here.
        w.cmdEdit_Click();
    }
    // The codes in the order shown, from column 1. An empty list still has its heading row, so
    // Rows() is then 1 and the result is empty.
    static QStringList listed(const frmExamBuild &w)
    {
        QStringList codes;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            codes << w.grdTable->TextMatrix(row, 1);
        return codes;
    }
    // The rate boxes' texts in index order with one blank between them. A box left empty would
    // show as two blanks in a row, so it cannot pass for a box holding "0".
    static QString boxes(const frmExamBuild &w)
    {
        QStringList texts;
        for (const QLineEdit *box : w.txtRate)
            texts << box->text();
        return texts.join(QLatin1Char(' '));
    }
    // A recorded call reads as its arguments joined by "|", the user's code first, as in "E1|...".
    // Tests look for a part of the text with contains() or filter().
    QStringList logTexts() { return recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks"); }
    // Counts from the moment recording began, so a test takes the count first and compares the
    // difference.
    int listRefreshes() { return int(recordedCalls(db(), "radiology.spRadio_ViewExams").size()); }

    // Not owned: the object belongs to the component globals. Tests add picks to it and read which
    // lists were shown.
    FakeDrugList *drugList = nullptr;
    // The scripted answer of the drug look-up: found says whether an item exists, and DrugName is
    // the name it then gives.
    RecordingDrugInfo::Item *drug = nullptr;
};

} // namespace

TEST_F(DbExamBuild, OpensOnTheActiveListWithTheMachinesAndTheSuppliesTabShut)
{
    open([](frmExamBuild &w) {
        EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::Listings);
        // CHEST PA, HAND, PELVIS, SKULL: sorting by code would have put XR002 second. XR010 is
        // missing because it is inactive.
        EXPECT_EQ(listed(w), (QStringList{"XR001", "XR004", "XR003", "XR002"}));     // by name
        EXPECT_EQ(w.grdTable->ColWidth(2), 5500);
        EXPECT_FALSE(w.tabBuild->isTabEnabled(frmExamBuild::Supplies));
        EXPECT_TRUE(w.optClass[0]->isChecked());
        // isHidden() asks for the widget's own flag. isVisible() would also be false whenever a
        // parent, such as a tab page not in front, is not showing.
        EXPECT_FALSE(w.setRFpercentage->isHidden());
        EXPECT_EQ(w.RFratepercentage->text(), "0");
        // A blank entry first, then the two machines as code and name joined by a hyphen.
        ASSERT_EQ(w.cmbMachines->count(), 3);
        EXPECT_EQ(w.cmbMachines->itemText(0), "");
        EXPECT_EQ(w.cmbMachines->itemText(1), "M01-DR ROOM");
        // Going to the entry tab is what opens the supplies tab; until then it cannot be selected.
        w.tabBuild->setCurrentIndex(frmExamBuild::AddEdit);
        EXPECT_TRUE(w.tabBuild->isTabEnabled(frmExamBuild::Supplies));
    });
}

// The setting guards price changes: without it nothing opens from the list and nothing saves.
TEST_F(DbExamBuild, ThePerUserSettingGatesNewEditSaveAndOpeningFromTheList)
{
    // Both values run through the same steps, so the "0" run fails if a handler ignores the
    // setting even though its button is greyed out.
    for (const char *value : {"0", "1"}) {
        SCOPED_TRACE(value);
        enable(value);
        const bool on = QLatin1String(value) == QLatin1String("1");
        open([on](frmExamBuild &w) {
            EXPECT_EQ(w.cmdNew->isEnabled(), on);
            EXPECT_EQ(w.cmdEdit->isEnabled(), on);
            EXPECT_EQ(w.cmdSave->isEnabled(), on);
            w.grdTable->setRow(1);
            // 13 is the Enter key's character code. The signal passes it by address, so it needs a
            // variable that lives through the emit.
            int enter = 13;
            Q_EMIT w.grdTable->KeyPress(&enter);
            EXPECT_EQ(w.txtExamID->text(), on ? "XR001" : "");
            // Empties the code box left by Enter; otherwise the double-click check below would
            // pass on the old text.
            w.ClearEntry();
            Q_EMIT w.grdTable->DblClick();
            EXPECT_EQ(w.txtExamID->text(), on ? "XR001" : "");
        });
    }
}

TEST_F(DbExamBuild, TypedLettersAreUpperCasedAndEachRefreshesTheList)
{
    open([this](frmExamBuild &w) {
        const int before = listRefreshes();
        QTest::keyClicks(w.txtSearch, "ch");
        EXPECT_EQ(w.txtSearch->text(), "CH");
        // Two keys, two refreshes: the list is read again at each letter and not once at the end
        // of typing.
        EXPECT_EQ(listRefreshes(), before + 2);
        // CHEST PA is the one active match. OLD CHEST has the letters too but is inactive.
        EXPECT_EQ(listed(w), (QStringList{"XR001"}));
        // The inactive list takes effect at the next refresh only.
        w.chkInActive->setChecked(true);
        EXPECT_EQ(listed(w), (QStringList{"XR001"}));
        // Two Backspaces empty the box, and each is an edit that refreshes. With no search text
        // and the inactive mark set, only XR010 is left.
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
        EXPECT_EQ(listed(w), (QStringList{"XR010"}));
        // The window emptying the box refreshes nothing.
        const int typed = listRefreshes();
        // QLineEdit::setText emits textChanged but not textEdited, so a count that grew here would
        // mean the list follows changes made by code as well as by the user.
        w.txtSearch->setText("X");
        EXPECT_EQ(listRefreshes(), typed);
        // Apostrophes are values like any other.
        QTest::keyClicks(w.txtSearch, "'");
        // The box holds X' by now, which no inactive exam's name contains. The quote has to reach
        // the query as data, or the statement would fail instead of finding nothing.
        EXPECT_EQ(listed(w), QStringList{});
    });
}

TEST_F(DbExamBuild, DownFromTheSearchBoxAndUpFromTheFirstRow)
{
    open([](frmExamBuild &w) {
        w.activateWindow();
        w.txtSearch->setFocus();
        // Row 3 is made current first, so that moving to the top visible row can be told from
        // staying where the cursor was.
        w.grdTable->setRow(3);
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        EXPECT_EQ(w.grdTable->Row(), w.grdTable->TopRow());
        w.grdTable->setRow(1);
        Q_EMIT w.grdTable->KeyDown(Qt::Key_Up, Qt::NoModifier);
        // Where the platform never activates the window, no widget has the focus and focusWidget()
        // is null; the check is then skipped.
        if (QApplication::focusWidget()) {
            EXPECT_EQ(QApplication::focusWidget(), w.txtSearch);
        }
    });
}

TEST_F(DbExamBuild, EditOnAnEmptyListOnlyLogsTheClick)
{
    open([this](frmExamBuild &w) {
        QTest::keyClicks(w.txtSearch, "ZZZ");
        // One row means headings only. Were a real row left, the rest of the test would open an
        // exam instead of showing what Edit does on nothing.
        ASSERT_EQ(w.grdTable->Rows(), 1);
        w.cmdEdit->click();
        EXPECT_EQ(w.txtExamID->text(), "");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::Listings);
        EXPECT_TRUE(logTexts().last().contains("Click Edit; "));
    });
}

// The classification chooses the build type and so the set the boxes show; "D" and any other
// leave the option chosen before.
TEST_F(DbExamBuild, OpeningAnExamShowsTheSetOfItsClassification)
{
    // option is the index of the option expected to be checked, boxes the whole set as boxes()
    // gives it, and setRF whether the Set RF button shows.
    struct Case { const char *code; int option; const char *boxes; bool setRF; };
    // By their A amounts: classification A loads the rates (1500), B the reader's fees (140) and C
    // the HMO rates (800). D picks no option, so the rates of the option already chosen show
    // (700), and the Set RF button is not hidden as it is for A.
    const Case cases[] = {
        {"XR001", 0, "1500 1250.5 0 0 0 0 0 0 900 0 0 0 0 0", false},
        {"XR002", 1, "140 0 0 0 0 0 0 0 0 0 0 0 0 0", true},
        {"XR003", 2, "800 0 0 0 0 0 0 0 0 0 0 0 0 0", false},
        {"XR004", 0, "700 0 0 0 0 0 0 0 0 0 0 0 0 0", true},     // the design's "&Exam", its Set RF shown
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Each case opens the window anew, so XR004 starts from the option set at opening and not
        // from the one XR003 chose.
        open([&c](frmExamBuild &w) {
            openRow(w, QLatin1String(c.code));
            EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::AddEdit);
            EXPECT_TRUE(w.optClass[size_t(c.option)]->isChecked());
            EXPECT_EQ(boxes(w), QLatin1String(c.boxes));
            EXPECT_FALSE(w.Frame6->isHidden());
            EXPECT_EQ(!w.setRFpercentage->isHidden(), c.setRF);
            EXPECT_TRUE(w.chkActive->isChecked());
        });
    }
}

TEST_F(DbExamBuild, OpeningShowsTheSectionQuantityFormatFilmSupplyMarkAndSupplies)
{
    open([](frmExamBuild &w) {
        openRow(w, "XR001");
        EXPECT_EQ(w.txtExam->text(), "CHEST PA");
        EXPECT_EQ(w.txtSection->text(), "CHEST");
        EXPECT_TRUE(w.chkQuantity->isChecked());
        EXPECT_TRUE(w.txtMaxQty->isEnabled());
        EXPECT_EQ(w.txtMaxQty->text(), "3");
        EXPECT_EQ(w.txtFormatID->text(), "XRCHEST");
        EXPECT_EQ(w.txtFormat->text(), "CHEST FORM");
        EXPECT_EQ(w.txtSupplyID->text(), "40002");
        // The film table's name for 40002; with stock cards on, the inventory master's name shows
        // instead.
        EXPECT_EQ(w.txtSupplyDesc->text(), "14X17 SIZE");
        EXPECT_TRUE(w.chkIsSupply->isChecked());
        // The headings and the one standard supply.
        ASSERT_EQ(w.grdSupplies->Rows(), 2);
        EXPECT_EQ(w.grdSupplies->TextMatrix(0, 1), "Department");
        // The grid's columns are 1 department, 2 item code, 3 name, 4 quantity, 5 location and 6
        // inventory code; the supplies tests use the same numbers.
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 2), "40001");
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 3), "GAUZE");
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 6), "SUP-RAD");

        // Without open quantity the maximum shows "1", shut; a cleared entry drops the supply mark.
        w.ClearEntry();
        EXPECT_FALSE(w.chkIsSupply->isChecked());
        // Clearing leaves the headings and one blank line, so there is still a line to type into.
        EXPECT_EQ(w.grdSupplies->Rows(), 2);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 2), "");
        // Opened in the same window after XR001, so the film, supply mark and maximum seen below
        // also show that nothing of XR001 was carried over.
        openRow(w, "XR002");
        EXPECT_FALSE(w.chkQuantity->isChecked());
        EXPECT_FALSE(w.txtMaxQty->isEnabled());
        EXPECT_EQ(w.txtMaxQty->text(), "1");
        EXPECT_EQ(w.txtSupplyID->text(), "");
        EXPECT_FALSE(w.chkIsSupply->isChecked());
        w.chkQuantity->click();
        EXPECT_TRUE(w.txtMaxQty->isEnabled());
        EXPECT_EQ(w.txtMaxQty->text(), "1");
    });
}

TEST_F(DbExamBuild, WithFilmStockCardsTheFilmIsTheStockItem)
{
    // The setting is held both in the state and in the department's setup row; the two are changed
    // together so that they agree.
    core::state().setup.SetupFilmStockCard = true;
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FilmStockCard = '1' WHERE Department = 'XR'");
    drug->found = true;
    drug->DrugName = "LASER FILM";
    open([](frmExamBuild &w) {
        openRow(w, "XR001");
        // The inventory master's name for 40002, not the film table's "14X17 SIZE".
        EXPECT_EQ(w.txtSupplyDesc->text(), "X-RAY FILM 14X17");
        // The look-up puts the found item into the film fields, not into the supplies row.
        w.txtLocationID->setText("21");
        w.txtSupplyID->setText("40003");
        w.cmdSupplies->click();
        EXPECT_EQ(w.txtSupplyID->text(), "40003");
        EXPECT_EQ(w.txtSupplyDesc->text(), "LASER FILM");
        // The same drug look-up also serves the supplies grid, so the standard supply's code is
        // checked to be untouched.
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 2), "40001");
    });
}

TEST_F(DbExamBuild, WithoutFilmStockCardsTheFilmComesFromThePickList)
{
    open([](frmExamBuild &w) {
        w.cmdNew->click();
        // Queued before the click, since the pick list runs modally inside it. The two fields set
        // here are the choice, which the exam window takes over once the list closes.
        frame().windows.onShow<frmSearchFormFormats>([](frmSearchFormFormats &list) {
            EXPECT_EQ(list.Criteria, "FILMS");
            list.FormatID = "5";
            list.FormatName = "14X17";
            list.close();
        });
        w.cmdSupplies->click();
        EXPECT_EQ(w.txtSupplyID->text(), "5");
        EXPECT_EQ(w.txtSupplyDesc->text(), "14X17");
    });
}

TEST_F(DbExamBuild, AnExamNoLongerListedIsSaidAndTheListRefreshed)
{
    open([this](frmExamBuild &w) {
        // The row is deleted after the window has read its list, so the grid still offers XR002
        // and the opening itself has to find it gone.
        putInPlace(db(), "DELETE FROM radiology.tbBillExamListing WHERE ItemID = 'XR002'");
        frame().messages.expect("Sorry, the exam you entered cannot be found.");
        const int before = listRefreshes();
        openRow(w, "XR002");
        EXPECT_EQ(listRefreshes(), before + 1);
        EXPECT_EQ(w.txtExamID->text(), "");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::Listings);
    });
}

// A failing rate statement is reported with its stage and stops the opening after code, name
// and section.
TEST_F(DbExamBuild, AFailingRateLoadStopsTheOpening)
{
    // Without this column a statement that names it fails, while the connection and the other
    // statements keep working. The list therefore still loads and only the rate stage breaks.
    db().execute("ALTER TABLE radiology.tbBillExamListing DROP COLUMN ReaderFeeN");
    open([](frmExamBuild &w) {
        w.selectClass(2);
        w.optClass[1]->setChecked(true);
        frame().messages.expect("There was a problem loading LIST. (");
        openRow(w, "XR001");
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
        EXPECT_TRUE(frame().messages.shown().back().text.endsWith("\\RIS_TB_EXAMLISTING)"));
        EXPECT_EQ(w.txtExamID->text(), "XR001");
        EXPECT_EQ(w.txtSection->text(), "CHEST");
        // The rate frame stays hidden after a failed load, so amounts that were not read are never
        // shown as if they were the exam's.
        EXPECT_TRUE(w.Frame6->isHidden());
        EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::Listings);
        // The supplies come after the rates in the opening, so their line is still blank.
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 2), "");
        frame().messages.expect("There was a problem loading LIST. (");
        // Called on its own, the load tells its failure again and returns false, which is how the
        // opening knows to stop. The second message therefore has to be queued as well.
        EXPECT_FALSE(w.loadRates());
    });
}

TEST_F(DbExamBuild, RateLoadsByClassNewExamAndSite)
{
    // option is an index into optClass, or -1 for none checked; site is the hospital's site code
    // while the rates load.
    struct Case { int option; const char *code; const char *site; const char *boxes; };
    // Option 3 gives the HMO reader's fees (360). "NEW" has no stored row, so its boxes are zeros
    // and the load still counts as a success.
    const Case cases[] = {
        {-1, "XR001", "", "300 0 0 0 0 0 0 0 0 0 0 0 0 0"},           // no option: reader's fees
        {1, "XR001", "", "300 0 0 0 0 0 0 0 0 0 0 0 0 0"},            // NULL reader's fee B shows 0
        {3, "XR001", "", "360 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {0, "NEW", "", "0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {0, "XR001", "QOVA", "1500 1250.5 0 0 0 0 0 0 0 0 0 0 0 0"},  // I stored, not shown there
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        core::state().hospital.SiteCode = QLatin1String(c.site);
        open([&c](frmExamBuild &w) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the moment and then put back.
            for (QRadioButton *option : w.optClass) {
                option->setAutoExclusive(false);
                option->setChecked(false);
                option->setAutoExclusive(true);
            }
            if (c.option >= 0)
                w.optClass[size_t(c.option)]->setChecked(true);
            // The code goes straight into the box and loadRates() is called alone, so the exam's
            // classification does not choose the option as it would on opening.
            w.txtExamID->setText(QLatin1String(c.code));
            EXPECT_TRUE(w.loadRates());
            EXPECT_EQ(boxes(w), QLatin1String(c.boxes));
            EXPECT_FALSE(w.Frame6->isHidden());
        });
    }
}

TEST_F(DbExamBuild, SetRFFillsTheBoxesWithAPercentageOfTheRates)
{
    putInPlace(db(), "UPDATE radiology.tbBillExamListing SET RateA = :a, RateB = NULL, RateI = NULL WHERE ItemID = 'XR001'",
                     {{":a", pesos(1000)}});
    struct Case { const char *percent; const char *boxes; };
    const Case cases[] = {
        {"50", "500 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"12.5", "125 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"30", "300 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    };
    open([&cases](frmExamBuild &w) {
        openRow(w, "XR001");
        w.selectClass(1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.percent);
            w.RFratepercentage->setText(QLatin1String(c.percent));
            w.setRFpercentage->click();
            EXPECT_EQ(boxes(w), QLatin1String(c.boxes));
            EXPECT_FALSE(w.Frame6->isHidden());
        }
        // 30 percent of 1250.50 is not rounded to cents.
        putInPlace(core::db(), "UPDATE radiology.tbBillExamListing SET RateA = :a WHERE ItemID = 'XR001'",
                               {{":a", pesos(1250.5)}});
        // The percentage box still holds 30 from the last case: 1250.50 times 0.30 is 375.15. The
        // rate was changed behind the window, so the click must read it afresh from the table.
        w.setRFpercentage->click();
        EXPECT_EQ(w.txtRate[0]->text(), "375.15");

        w.RFratepercentage->clear();
        frame().messages.expect("Please enter a valid numeric percentage.");
        // An empty percentage is refused with a message and false, but the boxes are zeroed and
        // their frame hidden all the same, so amounts from the earlier percentage do not stay in
        // view.
        EXPECT_FALSE(w.loadRFRates());
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Ok);
        EXPECT_EQ(boxes(w), "0 0 0 0 0 0 0 0 0 0 0 0 0 0");
        EXPECT_TRUE(w.Frame6->isHidden());
        // A class click reloads the stored set, dropping what was in the boxes.
        w.txtRate[0]->setText("999");
        w.optClass[0]->click();
        // The stored rate A, changed to 1250.50 above; neither the typed 999 nor an amount worked
        // out from the percentage survives the click.
        EXPECT_EQ(w.txtRate[0]->text(), "1250.5");
        EXPECT_FALSE(w.Frame6->isHidden());
        EXPECT_TRUE(w.setRFpercentage->isHidden());
    });
}

TEST_F(DbExamBuild, ThePercentageBoxTakesDigitsAndOnePoint)
{
    struct Case { const char *typed; const char *shown; };
    // Unwanted keys are dropped one by one and the rest kept: in "1.2.3" the second point goes and
    // the 3 stays, giving "1.23". The minus sign goes too, so no negative percentage can be typed.
    const Case cases[] = {{"12.5", "12.5"}, {"1.2.3", "1.23"}, {"-5", "5"}, {"3a%", "3"}};
    open([&cases](frmExamBuild &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            w.RFratepercentage->clear();
            QTest::keyClicks(w.RFratepercentage, QLatin1String(c.typed));
            EXPECT_EQ(w.RFratepercentage->text(), QLatin1String(c.shown));
        }
        // The box holds "3" from the last case; the filter has to let Backspace through, though it
        // is neither a digit nor a point.
        QTest::keyClick(w.RFratepercentage, Qt::Key_Backspace);
        EXPECT_EQ(w.RFratepercentage->text(), "");
    });
}

TEST_F(DbExamBuild, ADoubleClickedOptionTakesTheCaptionTyped)
{
    // Two answers for two double-clicks, in order: a caption, then no answer. As the checks show,
    // no answer leaves the option with an empty caption and not with its old one.
    scriptedInputs().expect("Caption", QStringLiteral("Doctors"));
    scriptedInputs().expect("Caption", std::nullopt);
    open([](frmExamBuild &w) {
        QTest::mouseDClick(w.optClass[1], Qt::LeftButton);
        EXPECT_EQ(w.optClass[1]->text(), "Doctors");
        EXPECT_EQ(scriptedInputs().asked().back().title, "97");
        QTest::mouseDClick(w.optClass[2], Qt::LeftButton);
        EXPECT_EQ(w.optClass[2]->text(), "");
    });
    // The next opening shows the designed captions.
    open([](frmExamBuild &w) { EXPECT_EQ(w.optClass[1]->text(), "&ReaderFee"); });
}

TEST_F(DbExamBuild, NewAndCancel)
{
    // The question is asked when the code box holds anything, "NEW" included; only an empty box
    // cancels without it. answer is nullopt where no question may come.
    struct Case { const char *code; std::optional<ui::Answer> answer; bool cleared; };
    const Case cases[] = {{"", std::nullopt, true}, {"XR001", ui::Answer::No, false}, {"NEW", ui::Answer::Yes, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        open([this, &c](frmExamBuild &w) {
            w.cmdNew->click();
            EXPECT_EQ(w.txtExamID->text(), "NEW");
            EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::AddEdit);
            // Set after New, because New itself puts "NEW" in the box.
            w.txtExamID->setText(QLatin1String(c.code));
            w.txtExam->setText("TYPED");
            if (c.answer)
                frame().messages.expect("Current entry will not be saved! Do you want to continue?", *c.answer);
            const int before = listRefreshes();
            w.cmdCancel->click();
            EXPECT_EQ(w.txtExam->text(), c.cleared ? "" : "TYPED");
            EXPECT_EQ(w.tabBuild->currentIndex(), c.cleared ? frmExamBuild::Listings : frmExamBuild::AddEdit);
            // A refused cancel refreshes nothing; one that goes through clears the entry, returns
            // to the list and reads it once.
            EXPECT_EQ(listRefreshes(), before + (c.cleared ? 1 : 0));
        });
    }
    // The log runs on over the three openings, so three of each are expected. The Cancel click is
    // logged even in the case where the question is answered No.
    const QStringList logged = logTexts();
    EXPECT_TRUE(logged.filter("Click Add; ").size() == 3);
    EXPECT_TRUE(logged.filter("Click Cancel; ").size() == 3);
}

TEST_F(DbExamBuild, ExitLogsTwiceAndClosingOnce)
{
    // Not done with open(), which would add a close of its own after the callback. Here the Exit
    // button alone ends the window.
    frame().windows.onShow<frmExamBuild>([](frmExamBuild &w) { w.cmdClose->click(); });
    ui::showModal(ui::form<frmExamBuild>());
    EXPECT_EQ(logTexts().filter("Exit Exam Build Form; ").size(), 2);
    open([](frmExamBuild &) {});
    // The total so far: two from the Exit button and one from this plain close.
    EXPECT_EQ(logTexts().filter("Exit Exam Build Form; ").size(), 3);
}

TEST_F(DbExamBuild, TheSectionLookUpOffersTheDepartmentsExamSections)
{
    open([](frmExamBuild &w) {
        w.cmdNew->click();
        w.txtSectionID->setText("SKU");
        // Enter looks the typed code up: SKU is stored for this department and brings its name
        // into the second box.
        QTest::keyClick(w.txtSectionID, Qt::Key_Return);
        EXPECT_EQ(w.txtSection->text(), "SKULL");
    });
}

// Only the seven section types have a column; another type runs no query.
TEST_F(DbExamBuild, TheRevenueQueryPerSectionType)
{
    insert("build_file.tbCoRevenueCode", {{"RevenueID", "CF"}, {"ItemName", "CT FILMS"}, {"CTActive", "Y"}});
    // codes tells two kinds of nothing apart: "" is a query that ran and found no rows, nullptr a
    // section type for which no query is run and no recordset comes back.
    struct Case { const char *type; const char *codes; };
    const Case cases[] = {{"XRAY", "SP"}, {"CTSCAN", "CF"}, {"ULTRA", ""}, {"NUCLEAR", ""}, {"CATH", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<db::Recordset> rs = exambuild::sectionRevenues(db(), QLatin1String(c.type));
        // Must stop the test on a mismatch, since the recordset is dereferenced below.
        ASSERT_EQ(rs.has_value(), c.codes != nullptr);
        if (!rs)
            continue;
        QStringList codes;
        for (int row = 0; row < rs->count(); ++row)
            codes << rs->text(row, "RevenueID");
        EXPECT_EQ(codes.join(QLatin1Char(' ')), QLatin1String(c.codes));
    }
}

// The supplies grid: each column's keys, Enter's look-ups and the walk to a new row.
class DbExamSupplies : public DbExamBuild
{
protected:
    // Moves the cursor to a cell and runs the enter-cell handler, which lays the editor txtEntry
    // over a column that may be edited and opens none on a locked one.
    static void enter(frmExamBuild &w, int row, int col)
    {
        w.grdSupplies->setRow(row);
        w.grdSupplies->setCol(col);
        w.grdSupplies_EnterCell();
    }
};

TEST_F(DbExamSupplies, EachColumnFiltersItsKeys)
{
    // In the quantity case "2a.+-x5" keeps 2, the point, the plus and 5, and drops a, the minus
    // and x. A point or a plus can thus be typed, and it is the reading at Enter that judges the
    // whole text.
    struct Case { int col; const char *typed; const char *cell; };
    const Case cases[] = {
        {1, "sp", "SP"},         // an empty department cell starts as the department's code, selected: typed over
        {2, "ab'1", "AB'1"},
        {4, "2a.+-x5", "2.+5"},   // the quantity starts as "1", selected: typed over
    };
    open([&cases](frmExamBuild &w) {
        openRow(w, "XR002");
        w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.col);
            w.grdSupplies->setTextMatrix(1, c.col, "");
            w.txtRevenueID->setText("KEEP");      // the department cell's look-up is not this case's
            enter(w, 1, c.col);
            ASSERT_FALSE(w.txtEntry->isHidden());
            if (c.col == 1)
                w.txtEntry->setText("XR");
            // No Enter follows: the cell takes the editor's text as it is typed.
            QTest::keyClicks(w.txtEntry, QLatin1String(c.typed));
            EXPECT_EQ(w.grdSupplies->TextMatrix(1, c.col), QLatin1String(c.cell));
        }
        // Locked columns take no editor.
        w.txtEntry->hide();
        enter(w, 1, 3);
        EXPECT_TRUE(w.txtEntry->isHidden());
    });
}

TEST_F(DbExamSupplies, EnterLooksUpTheDepartmentAndTheSupplyAndWalksToANewRow)
{
    drug->found = true;
    drug->DrugName = "SURGICAL GAUZE 4X4";
    open([this](frmExamBuild &w) {
        openRow(w, "XR002");
        w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
        // The department cell: a code found fills the row's department, name, location and kind.
        w.txtRevenueID->setText("SP");
        enter(w, 1, 1);
        w.txtEntry->setText("SP");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 3), "RADIOLOGY SUPPLIES");
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 5), "21");
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 6), "SUP-RAD");
        // Enter walks from department to item code to quantity, then to a new line. Column 3, the
        // name, is passed over because it is locked.
        EXPECT_EQ(w.grdSupplies->Col(), 2);
        // A number is the item's code.
        QTest::keyClicks(w.txtEntry, "40001");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 2), "40001");
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 3), "SURGICAL GAUZE 4X4");
        // Shows that the name came from the drug look-up and was not left over from the
        // department's name in the same column.
        ASSERT_FALSE(drug->searches.empty());
        EXPECT_EQ(w.grdSupplies->Col(), 4);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 4), "1");
        // A zero quantity becomes 1; Enter on the last row's quantity appends a row.
        w.txtEntry->setText("0");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 4), "1");
        EXPECT_EQ(w.grdSupplies->Rows(), 3);
        EXPECT_EQ(w.grdSupplies->Row(), 2);
        EXPECT_EQ(w.grdSupplies->Col(), 1);
        // The new line starts with the department in the revenue box, so a run of supplies from
        // one department needs its code only once.
        EXPECT_EQ(w.grdSupplies->TextMatrix(2, 1), "SP");

        // A name goes through the drug list of the row's location, titled by the row's name.
        w.grdSupplies->setTextMatrix(2, 5, "21");
        w.grdSupplies->setTextMatrix(2, 3, "RADIOLOGY SUPPLIES");
        // The pick is kept under location and search text. The key is "GAU" because the item
        // column upper-cases the "gau" typed below.
        drugList->picks.insert({"21", "GAU"}, "40001");
        enter(w, 2, 2);
        QTest::keyClicks(w.txtEntry, "gau");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        ASSERT_EQ(drugList->shown.size(), 1u);
        EXPECT_EQ(drugList->shown[0].title, "Radiology Supplies");
        EXPECT_EQ(w.grdSupplies->TextMatrix(2, 2), "40001");

        // Not found: said, the cell and the editor kept.
        drug->found = false;
        enter(w, 2, 2);
        w.txtEntry->setText("99999");
        frame().messages.expect("Supply not found on file.");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.grdSupplies->TextMatrix(2, 2), "99999");
        EXPECT_FALSE(w.txtEntry->isHidden());
        EXPECT_EQ(w.grdSupplies->Col(), 2);
    });
}

TEST_F(DbExamSupplies, ARevenueCodeNotFoundKeepsTheCell)
{
    open([](frmExamBuild &w) {
        openRow(w, "XR002");
        w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
        w.txtRevenueID->setText("SP");
        enter(w, 1, 1);
        // No stored revenue code is QQ, so the look-up fails: the text stays in the cell, the
        // cursor does not walk on, and the editor is kept open for correcting it.
        w.txtEntry->setText("QQ");
        frame().messages.expect("");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, 1), "QQ");
        EXPECT_EQ(w.grdSupplies->Col(), 1);
        EXPECT_FALSE(w.txtEntry->isHidden());
    });
}

// A supply's quantity is read as every typed quantity is: at Enter a text that is no whole
// number from 1 to the largest is refused naming the line and the text, the editor kept; a taken
// one shows as the number stored. Pasted, it skips the column's key filter.
TEST_F(DbExamSupplies, AQuantityIsReadAtEnterAsTheSaveReadsIt)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool pasted;
        const char *cell;        // the cell after Enter
        const char *refusal;     // nullptr: taken
    };
    // Blanks at the ends and zero decimals are allowed, and nothing at all counts as 1. For " 1 5"
    // the cell keeps the text as pasted while the message quotes it without the leading blank.
    // "1+2" and "1.5" are typed because the key filter lets the plus and the point through.
    const Case cases[] = {
        {"typed", "12", false, "12", nullptr},
        {"blanks around", " 3 ", true, "3", nullptr},
        {"two zero decimals", "4.00", true, "4", nullptr},
        {"nothing", "", true, "1", nullptr},
        // Never its leading number: 1, 15, 1 and 2 were stored for these.
        {"thousands", "1,000", true, "1,000",
         "Supply line 1 (40001 GAUZE), Quantity \"1,000\": the quantity must be a whole number from 1 to 999."},
        {"a blank inside", " 1 5", true, " 1 5",
         "Supply line 1 (40001 GAUZE), Quantity \"1 5\": the quantity must be a whole number from 1 to 999."},
        {"a sum", "1+2", false, "1+2",
         "Supply line 1 (40001 GAUZE), Quantity \"1+2\": the quantity must be a whole number from 1 to 999."},
        {"a half", "1.5", false, "1.5",
         "Supply line 1 (40001 GAUZE), Quantity \"1.5\": the quantity must be a whole number from 1 to 999."},
        {"letters", "abc", true, "abc",
         "Supply line 1 (40001 GAUZE), Quantity \"abc\": the quantity must be a whole number from 1 to 999."},
    };
    open([&cases](frmExamBuild &w) {
        openRow(w, "XR001");
        w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
        // The department a new line starts with after Enter, as its look-up leaves it.
        w.txtRevenueID->setText("SP");
        w.txtRevenue->setText("RADIOLOGY SUPPLIES");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            enter(w, 1, SuppliesGrid::Quantity);
            ASSERT_FALSE(w.txtEntry->isHidden());
            w.txtEntry->selectAll();
            if (c.pasted)
                w.txtEntry->insert(QLatin1String(c.text));
            else
                QTest::keyClicks(w.txtEntry, QLatin1String(c.text));
            if (c.refusal)
                frame().messages.expect(QLatin1String(c.refusal));
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
            // Checked within the loop, so a message that did not come is reported under its own
            // case.
            frame().messages.verify();
            EXPECT_EQ(w.grdSupplies->TextMatrix(1, SuppliesGrid::Quantity), QLatin1String(c.cell));
            // Refused, the editor stays on the cell; taken, the cursor goes on to a new line.
            EXPECT_FALSE(w.txtEntry->isHidden());
            EXPECT_EQ(w.grdSupplies->Col(), c.refusal ? int(SuppliesGrid::Quantity) : int(SuppliesGrid::RevenueID));
            // Hidden so that the ASSERT at the start of the next case proves the cell was entered
            // anew.
            w.txtEntry->hide();
        }
    });
}

// A quantity pasted and left without Enter is refused by the save, which writes nothing; one
// taken is stored as shown.
TEST_F(DbExamSupplies, TheSaveStoresTheQuantityShownOrNothing)
{
    open([this](frmExamBuild &w) {
        openRow(w, "XR001");
        w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
        // The department a new line starts with after Enter, as its look-up leaves it.
        w.txtRevenueID->setText("SP");
        w.txtRevenue->setText("RADIOLOGY SUPPLIES");
        // The editor is left open with its text and Save is clicked without Enter, so the save
        // itself has to read the quantity. "1,000" must not be stored as 1.
        enter(w, 1, SuppliesGrid::Quantity);
        w.txtEntry->selectAll();
        w.txtEntry->insert(QStringLiteral("1,000"));
        frame().messages.expect(
            "Supply line 1 (40001 GAUZE), Quantity \"1,000\": the quantity must be a whole number from 1 to 999.");
        w.cmdSave->click();
        frame().messages.verify();
        // Looks only for calls whose first argument is 1 or 2; a call with another first argument
        // does not fail the check.
        EXPECT_TRUE(recordedCalls(db(), "radiology.Radio_SaveBuildSupplies").filter(QRegularExpression("^[12]\\|")).isEmpty());
        EXPECT_TRUE(recordedCalls(db(), "radiology.spRadio_SaveExamBuild").isEmpty());

        enter(w, 1, SuppliesGrid::Quantity);
        w.txtEntry->selectAll();
        w.txtEntry->insert(QStringLiteral(" 7 "));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        // Blanks are dropped at Enter, so the cell already shows what the save will store.
        ASSERT_EQ(w.grdSupplies->TextMatrix(1, SuppliesGrid::Quantity), "7");
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();
    });
    // Read from the table once the window has closed, so it is the stored number and not what the
    // grid shows.
    EXPECT_EQ(db().query("SELECT Quantity FROM radiology.tbExamSupplies WHERE ExamCode = 'XR001'").integer(0, "Quantity"), 7);
}

// With one code the section offers, the revenue box fills itself.
TEST_F(DbExamSupplies, TheRevenueLookUpTakesTheSectionsOnlyCode)
{
    open([](frmExamBuild &w) {
        w.cmdNew->click();
        w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
        // SP is the only code marked for X-ray, so no list window is queued here: the click has to
        // fill the four boxes by itself.
        w.cmdRevenueID->click();
        EXPECT_EQ(w.txtRevenueID->text(), "SP");
        EXPECT_EQ(w.txtRevenue->text(), "RADIOLOGY SUPPLIES");
        EXPECT_EQ(w.txtLocationID->text(), "21");
        EXPECT_EQ(w.txtInventoryCode->text(), "SUP-RAD");
    });
}

// The save: refusals keep the entry and write nothing; a saved rate is what the price chain reads.
TEST_F(DbExamBuild, ARefusedSaveWritesNothingAndKeepsTheEntry)
{
    struct Case
    {
        // box is the index of the rate box to spoil, with -1 for none; maximum is the text for the
        // maximum quantity; tab is where the refusal leaves the window, so that the field at fault
        // is in view.
        const char *name;
        int box;
        const char *typed;
        const char *maximum;
        const char *message;
        bool supplyWithoutLocation = false;
        int tab = frmExamBuild::AddEdit;
    };
    // Each case spoils one thing and keeps the rest valid. The rate case has the maximum "1", for
    // instance, so its refusal can only come from "12a" in box 2, which is Rate C.
    const Case cases[] = {
        {"maximum", -1, "", "", "Maximum Quantity should be of type NUMERIC."},
        {"rate C", 2, "12a", "1", "Rate C should be of type NUMERIC."},
        // Never "The entry has been saved." of a supply it did not save: the line is named and shown.
        {"a supply without a location", -1, "", "1",
         "Supply line 1 (40001 GAUZE) has no location. Please give it one or remove the line.", true,
         frmExamBuild::Supplies},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([this, &c](frmExamBuild &w) {
            openRow(w, "XR001");
            w.txtMaxQty->setText(QLatin1String(c.maximum));
            if (c.box >= 0)
                w.txtRate[size_t(c.box)]->setText(QLatin1String(c.typed));
            if (c.supplyWithoutLocation)
                w.grdSupplies->setTextMatrix(1, SuppliesGrid::Location, QString());
            frame().messages.expect(QLatin1String(c.message));
            w.cmdSave->click();
            EXPECT_EQ(frame().messages.shown().back().style, ui::Information | ui::Exclamation);
            EXPECT_EQ(w.tabBuild->currentIndex(), c.tab);
            EXPECT_EQ(w.txtExamID->text(), "XR001");
            EXPECT_TRUE(recordedCalls(db(), "radiology.Radio_SaveBuildSupplies").filter(QRegularExpression("^[12]\\|")).isEmpty());
            EXPECT_TRUE(recordedCalls(db(), "radiology.spRadio_SaveExamBuild").isEmpty());
        });
    }
}

TEST_F(DbExamBuild, ASavedRateIsWhatThePriceChainReads)
{
    // Reads prices by the way the price chain does, apart from the window, so the test joins what
    // the one writes to what the other reads.
    pricing::DatabasePorts ports;
    open([this, &ports](frmExamBuild &w) {
        openRow(w, "XR001");
        w.txtRate[2]->setText("2222.50");
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();
        EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::Listings);
        EXPECT_EQ(w.txtExamID->text(), "");
        // 2222.50 is 222250 cents; index 2 is Rate C.
        EXPECT_EQ(db::Recordset::toMoney(ports.priceListRow("XR", "XR001")->value("RateC")), Money::fromCents(222250));
        EXPECT_TRUE(logTexts().last().contains("Click Save; "));

        // A reader's fee saved with "B" is what the reader's-fee look-up gives; open quantity
        // switched on makes the quantity enterable.
        openRow(w, "XR002");
        // The boxes hold whichever set the chosen option stands for. Were the rates showing, the
        // 155 would be saved as rate A and the reader's fee would stay at 140.
        ASSERT_TRUE(w.optClass[1]->isChecked());
        w.txtRate[0]->setText("155");
        w.chkQuantity->click();
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();
        // The first box holds the fee for letter A, so 155 comes back as 15500 cents.
        EXPECT_EQ(ModFunc::GetReaderFee(core::DepartmentContext::current(), "XR002", "A", false), Money::fromCents(15500));
        EXPECT_EQ(ports.openQuantity("XR002", "XR"), std::optional<bool>(true));
    });
}

// Two workstations open XR001 (no Rate D nor Rate E stored). The first saves Rate D; the second,
// still showing the rates it opened, saves Rate E and is refused: the message names the first's
// user and the time, nothing of the second is written, and its entry stays as typed.
TEST_F(DbExamBuild, ASaveOverAnExamChangedSinceItOpenedIsRefusedNamingWhoAndWhen)
{
    // The second workstation: a window never shown, so its load handler is called by hand below.
    // It lives outside the callback's own window and keeps its own copy of what it opened.
    frmExamBuild other;
    open([this, &other](frmExamBuild &w) {
        openRow(w, "XR001");
        other.Form_Load();
        // Both windows have opened the exam before either saves, so the second still holds the
        // state from before the first's change.
        openRow(other, "XR001");
        // letter counts from 0, so 3 is Rate D and 4 is Rate E. Selecting the text first makes the
        // typing replace the "0" instead of adding to it.
        const auto typeRate = [](frmExamBuild &form, int letter, const char *text) {
            form.txtRate[size_t(letter)]->selectAll();
            QTest::keyClicks(form.txtRate[size_t(letter)], text);
        };
        typeRate(w, 3, "600");
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();

        // The user changes before the second save, so a message naming E1 can only have taken the
        // name from the stored change and not from whoever is logged in now.
        core::state().session.CurrentUser.employeecode = "E2";
        typeRate(other, 4, "700");
        frame().messages.expect(QStringLiteral("E1 changed exam XR001 (XR) on %1, after this window loaded it. Nothing "
                                               "was saved; what you typed is still in the window. Open the record "
                                               "again to see the change, then make yours.")
                                    .arg(rt::GeneralDate(TestDatabase::FixedNow)));
        other.cmdSave->click();
        EXPECT_EQ(other.tabBuild->currentIndex(), frmExamBuild::AddEdit);
        EXPECT_EQ(other.txtExamID->text(), "XR001");
        EXPECT_EQ(other.txtRate[4]->text(), "700");
        // Still the 0 it was opened with: a refused save does not load the first's 600 into the
        // window.
        EXPECT_EQ(other.txtRate[3]->text(), "0");
        const db::Recordset stored =
            db().query("SELECT RateD, RateE FROM radiology.tbBillExamListing WHERE RevenueID = 'XR' AND ItemID = 'XR001'");
        // The first's 600 is kept and Rate E stays unset. A save that wrote the whole row from the
        // second window would have put Rate D back to 0.
        EXPECT_EQ(stored.money(0, "RateD"), Money::fromCents(60000));
        EXPECT_EQ(stored.money(0, "RateE"), Money());
    });
}

// With a log-in asked per save, the approving administrator is the audit's actor and the log
// still names the logged-in user; a refused log-in writes nothing.
TEST_F(DbExamBuild, TheAdministratorLogInOfASave)
{
    // A1 needs both a password and the right "A" to approve; E1 stays logged in throughout.
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    open([this](frmExamBuild &w) {
        openRow(w, "XR001");
        // Queued before the click because the log-in opens within the save. This one is cancelled,
        // so the save has to stop before writing and keep the entry for the second try.
        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
        frame().messages.expect("Access denied!");
        w.cmdSave->click();
        EXPECT_TRUE(recordedCalls(db(), "radiology.spRadio_SaveExamBuild").isEmpty());
        EXPECT_EQ(w.txtExamID->text(), "XR001");

        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
            QTest::keyClicks(d.txtEmployeeCode, "A1");
            QTest::keyClicks(d.txtPassword, "pw");
            d.cmdOK->click();
        });
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();
        // The audit names A1, who approved, with the section type and the action; the cancelled
        // log-in left no line. The remarks log checked next names E1 for the same save.
        EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"), QStringList{"A1|XRAY|SAVE/ADD/EDIT EXAM"});
        EXPECT_TRUE(logTexts().last().startsWith("E1|"));
        EXPECT_TRUE(logTexts().last().contains("Click Save; "));
    });
}

// Save writes for the exam opened from the list, or a new one after New: a code typed in the code
// box is no exam, whether it names another exam or none, and nothing is written for it.
TEST_F(DbExamBuild, SaveWritesOnlyForTheExamOpenedOrNew)
{
    // Each case has a name for the trace and the steps that bring the window to a code box not
    // matching what was opened.
    const std::pair<const char *, std::function<void(frmExamBuild &)>> cases[] = {
        {"XR001 opened, the code changed to XR002's",
         [](frmExamBuild &w) {
             openRow(w, "XR001");
             w.txtExamID->setText("XR002");
         }},
        {"XR001 opened, a code no exam has", [](frmExamBuild &w) {
             openRow(w, "XR001");
             w.txtExamID->setText("XR099");
         }},
        {"New, a code typed over NEW", [](frmExamBuild &w) {
             // The section and maximum are filled in as well, so that the typed code is what stops
             // the save and not a field left empty.
             w.cmdNew->click();
             w.txtExam->setText("RIBS");
             w.txtSectionID->setText("CHE");
             w.txtMaxQty->setText("1");
             w.txtExamID->setText("XR099");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        open([this, &c](frmExamBuild &w) {
            c.second(w);
            frame().messages.expect("Please select an exam first.");
            w.cmdSave->click();
            EXPECT_EQ(w.tabBuild->currentIndex(), frmExamBuild::AddEdit);
            EXPECT_TRUE(recordedCalls(db(), "radiology.spRadio_SaveExamBuild").isEmpty());
        });
        // A fresh opening has nothing open either.
        open([](frmExamBuild &w) {
            // XR002 is a stored exam, yet nothing was opened in this window, so a code that exists
            // is not enough for Save either.
            w.txtExamID->setText("XR002");
            frame().messages.expect("Please select an exam first.");
            w.cmdSave_Click();
        });
        EXPECT_TRUE(recordedCalls(db(), "radiology.spRadio_SaveExamBuild").isEmpty());
    }
    // The first case would have put CHEST PA over XR002 had the save gone by the code box, so its
    // name is checked as well as the recorded calls.
    EXPECT_EQ(db().query("SELECT Description FROM radiology.tbBillExamListing WHERE ItemID = 'XR002'").text(0, 0), "SKULL");
    EXPECT_TRUE(db().query("SELECT ItemID FROM radiology.tbBillExamListing WHERE ItemID = 'XR099'").empty());
}

// With several formats per department the format box is the user's: Save takes the department's
// own formats in use, or the one the exam has (kept when it was retired since), and takes a format
// away only when the user says so.
TEST_F(DbExamBuild, TheFormatSavedIsOneTheDepartmentOffersOrTheOneTheExamHas)
{
    core::state().setup.SetupMultipleFormat = true;
    // XRBONE belongs to the department but is not active, while CTHEAD is active but belongs to
    // CT; each fails just one of the two conditions.
    insert("radiology.tbRadioFormFormats",
           {{"FormType", "XRBONE"}, {"FormDescription", "BONE FORM"}, {"Active", "0"}, {"DepartmentID", "XR"}});
    insert("radiology.tbRadioFormFormats",
           {{"FormType", "CTHEAD"}, {"FormDescription", "HEAD FORM"}, {"Active", "1"}, {"DepartmentID", "CT"}});
    struct Case
    {
        // message is nullptr where the save ends without a word, and stored is the exam's format
        // afterwards. Ok as the answer means that the question must not come up, since its real
        // answers are Yes and No.
        const char *name, *typed, *message, *stored;
        bool chestRetired = false;
        ui::Answer takeAway = ui::Answer::Ok;     // the answer to the question, when asked
    };
    const char *const saved = "The entry has been saved.";
    const Case cases[] = {
        {"unchanged", "XRCHEST", saved, "XRCHEST"},
        {"unchanged, retired since", "XRCHEST", saved, "XRCHEST", true},
        {"no such format", "ZZZ", "There is no result form format ZZZ.", "XRCHEST"},
        {"another department's", "CTHEAD", "The result form format CTHEAD is not one of this department's.", "XRCHEST"},
        {"retired", "XRBONE", "The result form format XRBONE is no longer in use.", "XRCHEST"},
        {"emptied, kept", "", nullptr, "XRCHEST", false, ui::Answer::No},
        {"emptied, taken away", "", saved, "", false, ui::Answer::Yes},
    };
    // The cases share one exam and one of them takes its format away, so both the format and its
    // active mark are put back before each.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        putInPlace(db(), "UPDATE radiology.tbBillExamListing SET FORMTYPE = 'XRCHEST' WHERE ItemID = 'XR001'");
        putInPlace(db(), "UPDATE radiology.tbRadioFormFormats SET Active = :a WHERE FormType = 'XRCHEST'",
                     {{":a", c.chestRetired ? "0" : "1"}});
        open([&c, saved](frmExamBuild &w) {
            ASSERT_FALSE(w.picFormat->isHidden());
            openRow(w, "XR001");
            w.txtFormatID->setText(QLatin1String(c.typed));
            // The question comes before the save's own message, so it is queued first. Answered
            // No, nothing follows and the entry stays.
            if (c.takeAway != ui::Answer::Ok)
                frame().messages.expect("Take the format XRCHEST away from examination XR001?", c.takeAway);
            if (c.message)
                frame().messages.expect(QLatin1String(c.message));
            w.cmdSave->click();
            // Compares the text and not the pointer. Only a completed save empties the code box; a
            // refusal or a No leaves XR001 in it.
            const bool wasSaved = c.message && std::string_view(c.message) == saved;
            EXPECT_EQ(w.txtExamID->text(), wasSaved ? "" : "XR001");
        });
        // COALESCE makes NULL and an empty text read alike, so either one counts as taken away.
        EXPECT_EQ(db().query("SELECT COALESCE(FORMTYPE, '') FROM radiology.tbBillExamListing WHERE ItemID = 'XR001'")
                      .text(0, 0),
                  QLatin1String(c.stored));
    }
}

// A save that fails says so once, in the save's words, with neither the statement nor the
// driver's words; the diagnostic log gets the failure's one line, with them.
TEST_F(DbExamBuild, AFailedSaveIsToldOnceInTheSavesWordsAndLoggedOnce)
{
    struct Case
    {
        const char *name;
        bool cut;             // the server gone, else a statement refused
        const char *told;
    };
    const Case cases[] = {
        // The save's first reads (before its transaction) meet the server gone: still the save's words.
        {"the server gone", true, "The connection to the database server was lost. The exam was not saved."},
        {"a statement refused", false, "The exam was not saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only updates of the exam table are refused, so the window still opens and reads the
        // exam, and the failure falls within the save.
        if (!c.cut)
            refuseWrites(database(), "radiology", "tbBillExamListing", "UPDATE");
        open([&](frmExamBuild &w) {
            openRow(w, "XR001");
            // Declared outside the if, so that the cut lasts through the click. It is made only
            // after the exam is open, since the opening itself needs the server.
            std::unique_ptr<ConnectionCut> cut;
            if (c.cut)
                cut = std::make_unique<ConnectionCut>(database());
            expectFailureToldOnce([&] { w.cmdSave->click(); }, QLatin1String(c.told), "frmExamBuild", !c.cut);
        });
    }
}
