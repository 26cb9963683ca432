#include "requests/assessment/frmAssess.h"

#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/RowsInPlace.h"
#include "support/SetupRows.h"
#include "support/FakeDrugList.h"
#include "support/RecordingDrugInfo.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray (a portable mark-up of half the price) with the doctor-fee code MD; the out-patient
// NAVARRO (24601OP); doctor GARCIA; the chest PA (500.00, its price may be typed over, reader's
// fee 100.00) and the skull series (300.00, fixed, its quantity typed).
class DbAssessGrid : public DbSessionTest
{
protected:
    DbAssessGrid()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"PMarkUp", 0.5}, {"Operator", "*"}}});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "MD", .name = "DOCTOR'S FEE", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA", .firstName = "ANTONIO", .middleName = "LIM"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "NAVARRO", .firstName = "MIGUEL"});
        rows::addOutPatient(db(), {.idNum = "24601OP", .hospNum = "H1", .doctor = "D1"});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"Classification", "B"},
                                           {"RateA", pesos(500)}, {"FixRate", "N"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR002"}, {"XrayExam", "SKULL SERIES"},
                                           {"Classification", "B"}, {"RateA", pesos(300)}, {"FixRate", "Y"}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .rates = {{'A', pesos(500)}},
                             .more = {{"OpenQuantity", "0"}, {"ReaderFeeA", pesos(100)}}});
        rows::addExam(db(), {.itemId = "XR002", .description = "SKULL SERIES", .rates = {{'A', pesos(300)}},
                             .more = {{"OpenQuantity", "1"}}});

        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
    }
    ~DbAssessGrid() override { ui::windows().clear(); }

    frmAssess &window() { return ui::form<frmAssess>(); }
    QString cell(int row, F field) { return window().grdTable->TextMatrix(row, window().engine().layout().column(field)); }
    int column(F field) { return window().engine().layout().column(field); }

    // The window with NAVARRO found and the cursor entering the first line's department.
    frmAssess &opened()
    {
        frmAssess &w = window();
        w.Form_Load();
        w.txtSname->setText("NAVARRO");
        w.cmdFind_Click();
        w.grdTable->setRow(1);
        w.grdTable->setCol(1);
        w.grdTable_EnterCell();
        return w;
    }
    void type(const QString &text)
    {
        frmAssess &w = window();
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    std::pair<int, int> cursor() { return {window().grdTable->Row(), window().grdTable->Col()}; }
    // The user clicks the cell.
    void enter(int row, F field)
    {
        frmAssess &w = window();
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(column(field));
        w.grdTable_EnterCell();
    }
};

} // namespace

// End to end: an exam, an exam whose quantity is typed, a doctor's fee typed into its Price,
// then Portable; the readers' fees stay out of the total.
TEST_F(DbAssessGrid, ExamsAndADoctorsFeeMakeTheTotal)
{
    frmAssess &w = opened();
    ASSERT_EQ(w.txtIDNum->text(), "24601OP");
    // The department column takes typing only while the department has just loaded.
    EXPECT_EQ(cell(1, F::Department), "XR");
    EXPECT_EQ(cursor(), std::pair(1, column(F::Code)));

    type("XR001");
    EXPECT_EQ(cell(1, F::Description), "CHEST PA");
    EXPECT_EQ(cell(1, F::Quantity), "1");
    EXPECT_EQ(cell(1, F::Amount), "500.00");
    EXPECT_EQ(cell(1, F::ReaderFee), "100");
    EXPECT_EQ(w.txtGross->text(), "500.00") << "the reader's fee is not in the total";
    EXPECT_EQ(w.PatientRoomClass, "A");
    // Its quantity may not be typed: a new line, on its code.
    EXPECT_EQ(cursor(), std::pair(2, column(F::Code)));
    EXPECT_EQ(cell(2, F::Department), "XR");

    type("XR002");
    EXPECT_EQ(cursor(), std::pair(2, column(F::Quantity)));
    type("2");
    EXPECT_EQ(cell(2, F::Amount), "600.00");
    EXPECT_EQ(w.txtGross->text(), "1100.00");
    EXPECT_EQ(cursor(), std::pair(3, column(F::Code)));

    core::state().setup.SetupJustLoaded = true;
    w.grdTable->setCol(column(F::Department));
    w.grdTable_EnterCell();
    type("MD");
    EXPECT_EQ(cursor(), std::pair(3, column(F::Code)));
    type("D1");
    EXPECT_EQ(cell(3, F::Description), "PROF. FEE: DR. GARCIA, ANTONIO");
    EXPECT_EQ(cursor(), std::pair(3, column(F::Price)));
    type("300");
    EXPECT_EQ(cell(3, F::Quantity), "1");
    EXPECT_EQ(cursor(), std::pair(3, column(F::Quantity)));
    type("1");
    EXPECT_EQ(cell(3, F::Amount), "300.00");
    EXPECT_EQ(w.txtGross->text(), "1400.00");

    // The exams keep their prices and take the department's portable mark-up once (half the
    // price, without the quantity); no portable charge on the doctor's fee.
    w.chkPortable->setChecked(true);
    EXPECT_EQ(cell(1, F::Price), "500.00");
    EXPECT_EQ(cell(1, F::Amount), "750.00");
    EXPECT_EQ(cell(2, F::Amount), "450.00");
    EXPECT_EQ(cell(3, F::Amount), "300.00");
    EXPECT_EQ(w.txtGross->text(), "1500.00");
    w.chkPortable->setChecked(false);
    EXPECT_EQ(w.txtGross->text(), "1400.00");
}

// The editor's rules on the lines entered: Price opens only for an exam whose price is not
// fixed; Up and Down move between lines but not past them; a key in the department cell empties
// the line.
TEST_F(DbAssessGrid, TheEditorFollowsTheLinesRules)
{
    frmAssess &w = opened();
    type("XR001");
    type("XR002");
    type("1");
    ASSERT_EQ(cursor(), std::pair(3, column(F::Code)));

    struct Case
    {
        int row;
        F field;
        bool editor;
    };
    const Case cases[] = {
        {1, F::Price, true},      // the chest PA's price may be typed over
        {2, F::Price, false},     // the skull series' is fixed
        {1, F::Amount, true},     // an open Amount takes typing on a "Y" line only
        {2, F::Amount, false},
    };
    w.engine().flags().ColumnLocked.at(std::size_t(column(F::Amount))) = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(column(c.field)));
        enter(c.row, c.field);
        EXPECT_EQ(!w.txtEntry->isHidden() && cursor() == std::pair(c.row, column(c.field)), c.editor);
    }

    enter(1, F::Quantity);
    QTest::keyClick(w.txtEntry, Qt::Key_Up);
    EXPECT_EQ(cursor().first, 1) << "nothing above the first line";
    QTest::keyClick(w.txtEntry, Qt::Key_Down);
    EXPECT_EQ(cursor().first, 2);
    enter(3, F::Code);
    QTest::keyClick(w.txtEntry, Qt::Key_Down);
    EXPECT_EQ(cursor().first, 3) << "nothing below the last line";

    core::state().setup.SetupJustLoaded = true;
    enter(2, F::Department);
    ASSERT_FALSE(w.txtEntry->isHidden());
    QTest::keyClick(w.txtEntry, Qt::Key_Right);
    for (const F f : {F::Code, F::Description, F::Price, F::Quantity, F::Amount, F::RegularPrice})
        EXPECT_EQ(cell(2, f), "") << int(f);
    EXPECT_EQ(cell(2, F::Department), "XR");
    EXPECT_EQ(cell(1, F::Code), "XR001") << "the other lines keep theirs";
}

// The supply room SP (location 2) stocks GAUZE, item 40000 (12.50 admitted, 14.00 otherwise),
// the chest PA's default film.
class DbAssessSupplies : public DbAssessGrid
{
protected:
    DbAssessSupplies()
    {
        const demo::Row supplyRoom{{"RecordStatus", "A"}, {"risactive", "1"}, {"LocationID", "2"}};
        rows::addRevenueCode(db(), {.revenueId = "SP", .name = "SUPPLY ROOM", .departmentCode = "XR", .more = supplyRoom});
        insert("radiology.tbInvDefaultFilm", {{"ItemID", "XR001"}, {"DepartmentID", "XR"}, {"RevenueID", "SP"},
                                              {"FilmCode", "40000"}});
        item.found = true;
        item.DrugName = "GAUZE";
        item.Invent = {2, Money::fromCents(1250), Money::fromCents(1400)};
        auto list = std::make_unique<FakeDrugList>();
        list->picks.insert({"2", "GAUZE"}, "40000");
        components::globals().DrugList = std::move(list);
    }
    // A new line's department typed, then the supply's number.
    void supplyLine(const QString &number)
    {
        core::state().setup.SetupJustLoaded = true;
        frmAssess &w = window();
        w.grdTable->setCol(column(F::Department));
        w.grdTable_EnterCell();
        type("SP");
        type(number);
    }

    RecordingDrugInfo::Item &item = RecordingDrugInfo::install();
};

TEST_F(DbAssessSupplies, ASupplyLineIsPricedForThePatientAndItsQuantityTyped)
{
    frmAssess &w = opened();
    type("XR001");
    supplyLine("40000");
    EXPECT_EQ(cell(2, F::Department), "SP");
    EXPECT_EQ(cell(2, F::Location), "2");
    EXPECT_EQ(cell(2, F::Description), "GAUZE");
    EXPECT_EQ(cell(2, F::Price), "14.00") << "an out-patient pays the out-patients' price";
    EXPECT_EQ(cursor(), std::pair(2, column(F::Quantity)));
    type("2");
    EXPECT_EQ(cell(2, F::Amount), "28.00");
    EXPECT_EQ(w.txtGross->text(), "528.00");
}

// By number or by a name picked from the location's list; an item not found says nothing.
TEST_F(DbAssessSupplies, ASupplyIsFoundByNumberOrByName)
{
    struct Case
    {
        const char *department, *typed;
        bool found;
        const char *code;
    };
    const Case cases[] = {
        {"SP", "40000", true, "40000"},
        {"SP", "GAUZE", true, "40000"},
        {"SP", "COTTON", false, "COTTON"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.department) + " " + c.typed);
        ui::windows().clear();
        core::state().setup.SetupJustLoaded = false;
        item.found = QLatin1String(c.typed) != QLatin1String("COTTON");
        opened();
        supplyLine(c.typed);
        EXPECT_EQ(cell(1, F::Department), c.department);
        EXPECT_EQ(cell(1, F::Code), c.code);
        EXPECT_EQ(cell(1, F::Description), c.found ? "GAUZE" : "SUPPLY ROOM");
        EXPECT_EQ(cursor(), std::pair(1, column(c.found ? F::Quantity : F::Code)));
    }
}

TEST_F(DbAssessSupplies, AQuantityAboveTheStockEmptiesTheLineForAnotherCode)
{
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = '1' WHERE Department = 'XR'");
    opened();
    supplyLine("40000");
    ASSERT_EQ(cursor(), std::pair(1, column(F::Quantity)));
    // Said as the quantity is typed, and again as Enter empties the line.
    frame().messages.expect("No stock available for this code!");
    frame().messages.expect("No stock available for this code!");
    type("3");
    frame().messages.verify();
    for (const F f : {F::Code, F::Description, F::Quantity})
        EXPECT_EQ(cell(1, f), "") << int(f);
    EXPECT_EQ(cursor().second, column(F::Code));
}

TEST_F(DbAssessSupplies, UnderFilmStockCardsAnExamBringsItsDefaultFilm)
{
    for (const bool stockCards : {false, true}) {
        SCOPED_TRACE(stockCards);
        ui::windows().clear();
        core::state().setup.SetupJustLoaded = false;
        setSetupColumns(db(), "XR", {{"FilmStockCard", stockCards ? "1" : "0"}});
        opened();
        type("XR001");
        EXPECT_EQ(cell(2, F::Code), stockCards ? "40000" : "");
        EXPECT_EQ(cell(2, F::Department), stockCards ? "SP" : "XR");
        if (!stockCards)
            continue;
        EXPECT_EQ(cell(2, F::Description), "GAUZE");
        EXPECT_EQ(cell(2, F::Quantity), "1");
        EXPECT_EQ(cell(2, F::Amount), "14.00");
    }
}

// A window torn down while the clerk is still typing in a cell (no Enter): the box loses the
// keyboard as the window goes, and nothing of the window's own handling runs any more.
TEST_F(DbAssessGrid, AWindowTornDownWhileACellIsTypedInGoesQuietly)
{
    frmAssess &w = opened();
    w.show();
    QApplication::setActiveWindow(&w);
    w.txtEntry->setFocus();
    ASSERT_TRUE(w.txtEntry->hasFocus());
    QTest::keyClicks(w.txtEntry, "XR0");
    ASSERT_FALSE(w.txtEntry->isHidden());
    ui::windows().clear();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}
