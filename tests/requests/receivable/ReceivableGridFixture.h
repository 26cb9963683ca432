/*
 * Puts a receivable entry window on top of a small X-ray database and drives its grid the way a
 * clerk does. The constructor writes the rows first, then installs the search and drug-list
 * objects and fills the session state, so a test has only to open the window and type. The helpers
 * share one window, fetched again through window() at each call, and it must be opened before a
 * cell is clicked or typed in. Typing goes to the grid's current cell, so the cursor position left
 * by one helper is where the next one starts.
 */
#pragma once
#include "requests/receivable/frmReceivableEntry.h"

#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/FakeDrugList.h"
#include "support/RecordingDrugInfo.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// X-ray with its setup row; the out-patient 24702OP on her own account (rate class A); the chest
// PA XR001 (450.00, a film exam "A") and the fluoroscopy XR950 (1500.00, its fee typed: a "Y"
// line, no films); the supply room SP (location 21) whose item 40001 GAUZE costs 12.50 admitted,
// 14.00 otherwise; the laboratory LB, which stocks nothing; the radiologist's fee RD and
// doctor D1 GARCIA.
class DbReceivableGrid : public DbSessionTest
{
protected:
    using F = pricing::ChargeField;

    DbReceivableGrid()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        demo::Row supplyRoom = active;
        supplyRoom.emplace_back("LocationID", "21");
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "RD", .name = "RADIOLOGIST'S FEE", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "SP", .name = "SUPPLY ROOM", .departmentCode = "XR", .more = supplyRoom});
        rows::addRevenueCode(db(), {.revenueId = "LB", .name = "LABORATORY", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA", .firstName = "ANTONIO", .middleName = "LIM"});
        rows::addOutPatient(db(), {.idNum = "24702OP", .hospNum = "H3", .accountNum = "H3"});
        // Both exams are entered twice, here and through rows::addExam below, with the same price
        // and FixRate. Keep the two in step when changing one.
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"Classification", "A"},
                                           {"RateA", pesos(450)}, {"FixRate", "N"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR950"}, {"XrayExam", "FLUOROSCOPY"},
                                           {"Classification", "B"}, {"RateA", pesos(1500)}, {"FixRate", "Y"}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .rates = {{'A', pesos(450)}},
                             .more = {{"FixRate", "N"}}});
        rows::addExam(db(), {.itemId = "XR950", .description = "FLUOROSCOPY", .rates = {{'A', pesos(1500)}},
                             .more = {{"FixRate", "Y"}}});
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        item.found = true;
        item.DrugName = "GAUZE";
        item.Invent = {0, Money::fromCents(1250), Money::fromCents(1400)};
        // A pick is keyed by location and description: GAUZE at location 21 gives 40001. The plain
        // pointer is taken before the list moves into the globals, which own it from then on.
        auto list = std::make_unique<FakeDrugList>();
        list->picks.insert({"21", "GAUZE"}, "40001");
        m_list = list.get();
        components::globals().DrugList = std::move(list);
        // LoadUserDepartments is passed no user, so the employee code goes into the session before
        // the call. CurrentDepartmentGtype repeats as text the gtype 2 of the setup row above.
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
    }
    // A derived destructor runs before its base's, so the windows go while the base fixture is
    // still whole.
    ~DbReceivableGrid() override { ui::windows().clear(); }

    frmReceivableEntry &window() { return ui::form<frmReceivableEntry>(); }
    int column(F field) { return window().engine().layout().column(field); }
    QString cell(int row, F field) { return window().grdTable->TextMatrix(row, column(field)); }
    std::pair<int, int> cursor() { return {window().grdTable->Row(), window().grdTable->Col()}; }
    // Asks isHidden() and not isVisible(): a child of a window that was never shown is not
    // visible, even when its editor is open.
    bool editorOn(int row, F field) { return !window().txtEntry->isHidden() && cursor() == std::pair(row, column(field)); }

    // The window opened by the billed-patient list for a patient number.
    frmReceivableEntry &opened(const QString &number = QStringLiteral("24702OP"))
    {
        frmReceivableEntry &w = window();
        w.txtHospNo->setText("H3");
        w.txtOPDNo->setText(number);
        w.txtAdmNo->setText(number);
        w.txtRoomNo->setText("OPD");
        w.Form_Load();
        w.Form_Activate();
        return w;
    }
    // The clerk clicks a cell.
    void click(int row, F field)
    {
        // The old cell is left while the cursor is still on it, and the new one entered once both
        // row and column are set.
        frmReceivableEntry &w = window();
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(column(field));
        w.grdTable_EnterCell();
    }
    void type(const QString &text)
    {
        frmReceivableEntry &w = window();
        ASSERT_FALSE(w.txtEntry->isHidden()) << "no editor for " << text.toStdString();
        // Selecting first makes the typed text replace what the cell shows. An empty text sends no
        // keys, so type("") is a bare Enter that keeps the content.
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // A line of the department on the row: its department, then its code.
    void line(int row, const QString &department, const QString &code)
    {
        // One click is enough: Enter on the department moves the cursor on to the code cell.
        click(row, F::Department);
        type(department);
        type(code);
    }

    RecordingDrugInfo::Item &item = RecordingDrugInfo::install();
    FakeDrugList *m_list = nullptr;
};
