/*
 * Drives the in-patient request window as a user would, against a seeded session database, and
 * checks the grid cells, the total, the cursor and the rows written. The fixture fills the tables
 * and the global state, loads the form and picks the patient; the tests then move with click,
 * enter text with type and read back with cell and cursor. Messages and child windows have to be
 * announced to frame() before the action that brings them up.
 */
#include "requests/inpatient/frmInPatient.h"

#include "films/frmFilms.h"

#include "pricing/ChargeLine.h"
#include "pricing/PricingEngine.h"
#include "requests/shared/FlexChargeGrid.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray with its setup row (STAT "*" 0.25), employee E1 working in it, admission 1001 in a
// class C room, the chest X-ray XR001 of 495.00, doctor D2 and the doctor-fee code MD.
class DbInPatientGrid : public DbSessionTest
{
protected:
    DbInPatientGrid()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"Markup", 0.25}, {"MarkUpOperator", "*"}, {"BeyondRegHrsFrom", "17:00:00"},
                                             {"BeyondRegHrsTo", "07:00:00"}}});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "MD", .name = "DOCTOR'S FEE", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE"});
        insert("build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
        rows::addAdmission(db(), {.idNum = "1001", .roomId = "S301"});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .rates = {{'C', pesos(495)}},
                             .more = {{"OpenQuantity", "1"}, {"FixRate", "N"}}});
        // The code search is a program-wide global, so it is given this test's own database before
        // the form uses it.
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        // The call names no user, so the employee row and the session's employee codes are set
        // before it.
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
        // As the ward queue and the scheduler leave it: the price chain searches the department's
        // exams only for a request of that department.
        s.handover.PendingRequestRevenueID = "XR";
        // The window is a member and so is constructed before this body runs. What it takes from
        // the rows and state above it can take only from here on, and the patient is picked on a
        // loaded form.
        w.Form_Load();
        w.txtSname->setText("DELA ROSA");
        w.txtAdmNo->setText("1001");
        w.pickPatient("1001", QString());
    }

    // Replays the events of a move to another cell: the leave handler runs while the grid still
    // stands on the old cell, the enter handler once it stands on the new one.
    void click(int row, int col)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_EnterCell();
    }
    // Replaces whatever the editor holds and commits it with Enter. A hidden editor fails the
    // test, but the assertion leaves only this helper, so the calling test carries on.
    void type(const QString &text)
    {
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Finds the column through the engine's layout, so the checks name a field and not a column
    // number.
    QString cell(int row, F field) { return w.grdTable->TextMatrix(row, w.engine().layout().column(field)); }
    std::pair<int, int> cursor() const { return {w.grdTable->Row(), w.grdTable->Col()}; }

    frmInPatient w;
};

} // namespace

TEST_F(DbInPatientGrid, TypedLinesArePricedAndTheTotalFollowsEveryKeystroke)
{
    click(1, 1);
    EXPECT_EQ(w.txtEntry->text(), "XR");
    type("xr");                     // upper-cased as typed
    EXPECT_EQ(cell(1, F::Department), "XR");
    EXPECT_EQ(cursor(), std::pair(1, 2));
    type("XR001");
    EXPECT_EQ(cell(1, F::Description), "CHEST PA");
    EXPECT_EQ(w.txtTotal->text(), "495.00");
    // The cursor passes over column 3 and lands on 4, the Price.
    EXPECT_EQ(cursor(), std::pair(1, 4));
    // A letter in Price is dropped; the total follows the keystrokes.
    w.txtEntry->selectAll();
    // Typed without Enter to show the state in between: the editor holds 600 while the total still
    // stands at 495.00, and Enter brings it to 600.00.
    QTest::keyClicks(w.txtEntry, "6a00");
    EXPECT_EQ(w.txtEntry->text(), "600");
    EXPECT_EQ(w.txtTotal->text(), "495.00");
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.txtTotal->text(), "600.00");
    // Quantity: the focus resets it to "1"; "0" becomes "1" on Enter.
    EXPECT_EQ(cursor(), std::pair(1, 5));
    type("0");
    EXPECT_EQ(cell(1, F::Quantity), "1");
    // Amount cannot be typed on a line without "Y": the cursor passes on to a new line.
    EXPECT_EQ(cursor(), std::pair(2, 1));

    // The second line is a doctor's fee: the department is MD, the code is the doctor's ID and the
    // description is built from the doctor's name. With 300 added to the first line's 600 the
    // total is 900.00.
    type("MD");
    type("D2");
    EXPECT_EQ(cell(2, F::Description), "DR. SANTOS, JOSE");
    EXPECT_EQ(cursor(), std::pair(2, 4));
    type("300");
    EXPECT_EQ(w.txtTotal->text(), "900.00");
}

TEST_F(DbInPatientGrid, ADuplicateCodeIsRefused)
{
    click(1, 1);
    type("XR");
    type("XR001");
    w.grdTable->setRows(3);
    click(2, 1);
    type("XR");
    frame().messages.expect("Exam already selected.");
    type("XR001");
    // The refused code leaves neither code nor price behind, so the total stays at the first
    // line's 495.00.
    EXPECT_EQ(cell(2, F::Code), "");
    EXPECT_EQ(cell(2, F::Price), "");
    EXPECT_EQ(w.txtTotal->text(), "495.00");
}

TEST_F(DbInPatientGrid, StatOnALineWritesTheStatSurchargeIntoItsType)
{
    click(1, 1);
    type("XR");
    type("XR001");
    // This column opens a combo box in place of the text editor.
    click(1, 40);
    ASSERT_FALSE(w.cmbType->isHidden());
    EXPECT_EQ(w.cmbType->currentText(), "Routine");
    w.cmbType->setCurrentText("Stat");
    QTest::keyClick(w.cmbType, Qt::Key_Return);
    EXPECT_EQ(cell(1, F::StatFlag), "Y");
    // The department's operator "*" and its rate 0.25 joined by a blank, the rate without its
    // leading zero.
    EXPECT_EQ(cell(1, F::RequestType), "* .25");
    // Opened again, the cell offers the word Stat and not the stored "* .25".
    click(1, 40);
    EXPECT_EQ(w.cmbType->currentText(), "Stat");
}

TEST_F(DbInPatientGrid, ExitAsksWhenAPatientIsEnteredAndLogsBothLines)
{
    insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", "LogIn:"}});
    // The database numbers the login row, so its sequence is read back and put in the session for
    // the exit to find the row by.
    core::state().session.LoginSequence =
        db().query("SELECT MAX(LogSequence) AS seq FROM radiology.tbRadiology_UserLogin").integer(0, "seq");
    frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::No);
    w.cmdClose_Click();
    frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
    w.cmdClose_Click();
    const QString remarks = db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks");
    // The text is sought inside the remark, which began as "LogIn:". The entry with admission
    // number 1001 comes directly before the one without it.
    EXPECT_TRUE(remarks.contains("Exit In-Patient Request Entry Form1001;Exit In-Patient Request Entry Form; "))
        << remarks.toStdString();
}

// The film button hands the line's counts to "Films Entry" and writes the counts it returns into
// the line's film columns.
TEST_F(DbInPatientGrid, TheFilmButtonEditsTheLinesFilmCounts)
{
    for (const char *code : {"1", "2", "3"})
        insert("radiology.tbBuildFilms", {{"GType", "2"}, {"Code", code}, {"Description", QStringLiteral("SIZE %1").arg(code)},
                                          {"Active", 1}, {"revenue", "XR"}});
    click(1, 1);
    type("XR");
    type("XR001");
    const int film1 = w.engine().layout().column(F::Film1);
    EXPECT_EQ(film1, 12);
    w.grdTable->setTextMatrix(1, film1, "2");
    w.grdTable->setRow(1);
    // The script has to be registered before the click, because it runs while the films window is
    // shown.
    frame().windows.onShow<frmFilms>([](frmFilms &films) {
        EXPECT_EQ(films.grdTable->TextMatrix(1, 1), "SIZE 1");
        EXPECT_EQ(films.grdTable->TextMatrix(1, 2), "2");
        films.grdTable->setRow(3);
        films.grdTable_Click();
        // Size 3 gets 3.5, which comes back as 4. Key Up then moves to size 2, which gets 1, while
        // size 1 keeps the 2 it came with.
        QTest::keyClicks(films.txtEntry, "3.5");
        QTest::keyClick(films.txtEntry, Qt::Key_Up);
        QTest::keyClicks(films.txtEntry, "1");
        films.cmdSave->click();
    });
    w.cmdFilm->click();
    QStringList counts;
    for (int col = film1; col < film1 + 7; ++col)
        counts << w.grdTable->TextMatrix(1, col);
    // The four columns with no film size of their own come back as "0", not blank.
    EXPECT_EQ(counts, (QStringList{"2", "1", "4", "0", "0", "0", "0"}));
}
