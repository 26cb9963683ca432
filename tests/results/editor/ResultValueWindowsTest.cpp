/*
 * Covers the reference values of nuclear results: numbered entries in radiology.tbNucBuild, the
 * audit record written with each, the grid of measured values and the pick of a result format. The
 * fixture puts department, user and a scripted exam search into the global state that the windows
 * read. A window test registers its actions first and shows the window afterwards, because
 * showModal() returns only once the window is closed. Expected messages are queued in the same
 * way, ahead of the click that raises them. Results are then read back from the tables with plain
 * SQL, so a window that merely looks right does not pass.
 */
#include "results/editor/ReferenceValues.h"
#include "results/editor/frmNucBuildResult.h"
#include "results/editor/frmResultFormat.h"
#include "results/editor/frmResultTables.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/AdministratorLogIn.h"
#include "support/FakeCodeSearch.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <thread>

namespace {

// Nuclear medicine ("NU"): the thyroid scan NU001 is found by the code search; the logged-in
// user is E1.
class DbResultValues : public DbSessionTest
{
protected:
    DbResultValues()
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = "NU";
        s.department.CurrentDepartmentForm = "NUCLEAR";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        auto search = std::make_unique<FakeCodeSearch>();
        // The answer writes the exam's code and name into the fake's own record, where the window
        // picks them up after cmdSearchExam.
        search->answers[{20, ""}] = {true, false, [](FakeCodeSearch &f) {
                                         f.NuclearExamRecord.ResultCode = "NU001";
                                         f.NuclearExamRecord.NuclearExam = "THYROID SCAN";
                                     }};
        components::globals().CodeSearch = std::move(search);
        db().setRecordCalls(true);
    }
    // Drops the windows that ui::form() keeps, so text and grid rows left by one test do not reach
    // the next.
    ~DbResultValues() override { ui::windows().clear(); }

    QString cell(const QString &sql)
    {
        const db::Recordset rs = db().query(sql);
        return rs.empty() ? QStringLiteral("<none>") : rs.text(0, 0);
    }
    // Runs act inside the open window and then closes it, which lets showModal() return. A fatal
    // assertion in act leaves only act, so the window is still closed.
    void withNuc(const std::function<void(frmNucBuildResult &)> &act)
    {
        frame().windows.onShow<frmNucBuildResult>([act](frmNucBuildResult &w) {
            act(w);
            w.close();
        });
        ui::showModal(ui::form<frmNucBuildResult>());
    }
};

TEST_F(DbResultValues, EntriesAreNumberedFromZeroOnTheHighest)
{
    const referencevalues::Entry entry{" NU001 ", "1", "2", "normal", "%", "", "guide"};
    EXPECT_EQ(referencevalues::add(db(), entry, {"E1", "NUCLEAR"}), 0);
    // Moving the only row to 41 tells "highest plus one" from a count of rows: the next number is
    // 42, where a count would give 1.
    db().execute("UPDATE radiology.tbNucBuild SET NucCode = 41");
    EXPECT_EQ(referencevalues::add(db(), entry, {"E1", "NUCLEAR"}), 42);
    // The exam code went in with a blank on either side and is stored trimmed.
    EXPECT_EQ(cell("SELECT ItemID FROM radiology.tbNucBuild WHERE NucCode = 42"), "NU001");
    // No gender: two blanks in its place.
    EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate").last(),
              "E1|NUCLEAR|Add Refference; +1 2 normal %  guide ");
}

TEST_F(DbResultValues, AFailingAuditRecordStoresNoEntry)
{
    // Only the audit insert is refused, yet the entry must be gone as well: the two are stored
    // together or not at all, and the caller gets the exception.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    EXPECT_THROW(referencevalues::add(db(), {"NU001", "1", "2", "", "", "M", ""}, {"E1", "NUCLEAR"}), std::exception);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbNucBuild"), "0");
}

TEST_F(DbResultValues, TwoWorkstationsAddingAtOnceTakeTwoNumbers)
{
    // The second thread needs a connection of its own, or the two adds would not compete as
    // separate database sessions.
    std::unique_ptr<db::Connection> other = database().connectAgain();
    const referencevalues::Entry entry{"NU001", "1", "2", "", "", "", ""};
    // Numbers start at 0, so a result still at -1 shows an add that never delivered one.
    qint64 first = -1;
    qint64 second = -1;
    std::thread a([&] { first = referencevalues::add(db(), entry, {"E1", "NUCLEAR"}); });
    std::thread b([&] { second = referencevalues::add(*other, entry, {"E2", "NUCLEAR"}); });
    a.join();
    b.join();
    // Either thread may win, so the check is on the pair of numbers and not on who got which.
    EXPECT_EQ(std::min(first, second), 0);
    EXPECT_EQ(std::max(first, second), 1);
    EXPECT_EQ(cell("SELECT COUNT(DISTINCT NucCode) FROM radiology.tbNucBuild"), "2");
}

TEST_F(DbResultValues, AddNeedsAnExamAndKeepsItForTheNext)
{
    withNuc([this](frmNucBuildResult &w) {
        EXPECT_EQ(w.windowTitle(), "Result Entry Build File");
        // Without an exam the click ends in this message, and the count below shows that nothing
        // was written before it.
        frame().messages.expect("No Exam Selected");
        w.cmdAdd->click();
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbNucBuild"), "0");

        w.cmdSearchExam->click();
        EXPECT_EQ(w.txtExamName->text(), "THYROID SCAN");
        QTest::keyClicks(w.txtMinValue, "-");
        EXPECT_EQ(w.txtMinValue->text(), "");          // a lone minus is no number
        QTest::keyClicks(w.txtMinValue, "12");
        EXPECT_EQ(w.txtMinValue->text(), "12");
        // The field is checked at each keystroke, and a bad one empties it whole: "12" followed by
        // "a" leaves "", not "12".
        QTest::keyClicks(w.txtMinValue, "a");
        EXPECT_EQ(w.txtMinValue->text(), "");
        w.txtMinValue->setText("1");
        w.txtMaxValue->setText("30");
        w.txtNormalValue->setPlainText("10 - 30 %");
        // Option2 is the choice stored as gender "F", as the query after the add shows.
        w.Option2->setChecked(true);
        frame().messages.expect("Data Successfully Added.");
        w.cmdAdd->click();
        EXPECT_EQ(cell("SELECT MinValue || '|' || MaxValue || '|' || Gender FROM radiology.tbNucBuild"), "1|30|F");
        // The grid shows the new entry straight after the add, without the exam being searched
        // again.
        EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 1), "10 - 30 %");
        EXPECT_EQ(w.MSHFlexGrid1->ColWidth(0), 1100);
        EXPECT_EQ(w.MSHFlexGrid1->ColWidth(1), 1500);
        // Values and gender are cleared after an add while the exam stays, so a further range for
        // NU001 can be typed at once.
        EXPECT_EQ(w.txtMinValue->text(), "");
        EXPECT_FALSE(w.Option2->isChecked());
        EXPECT_EQ(w.txtExamID->text(), "NU001");
    });
}

TEST_F(DbResultValues, ARefusedAdministratorStoresNothing)
{
    // This setting puts an administrator log-in in front of the addition.
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    withNuc([this](frmNucBuildResult &w) {
        w.cmdSearchExam->click();
        // Registered while the build window is already open, because the log-in comes up on top of
        // it during the click on cmdAdd.
        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
        frame().messages.expect("Access denied!");
        w.cmdAdd->click();
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbNucBuild"), "0");
    });
}

// The audit record names the administrator who approved the addition, not the user at the desk.
TEST_F(DbResultValues, AnApprovedAdditionIsAuditedAsTheAdministrators)
{
    answerAdministratorLogIn(true);
    // A1 differs from the logged-in E1, so the first field of the audit record tells which of the
    // two was written.
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    withNuc([](frmNucBuildResult &w) {
        w.cmdSearchExam->click();
        w.txtMinValue->setText("1");
        frame().messages.expect("Data Successfully Added.");
        w.cmdAdd->click();
    });
    frame().messages.verify();
    EXPECT_TRUE(recordedCalls(db(), "build_file.spBuild_LogUserUpdate").last().startsWith("A1|NUCLEAR|Add Refference; +1 "));
}

TEST_F(DbResultValues, TheValueTableEditsOnlyTheGrid)
{
    insert("radiology.tbResultQuantitativeMeasurements",
           {{"ResultCaption", "Liver"}, {"Val", "14"}, {"Normal", "< 16"}, {"RESULtCAPTION2", "Spleen"},
            {"Values2", "10"}, {"Normal2", "< 12"}});
    frame().windows.onShow<frmResultTables>([this](frmResultTables &w) {
        EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Value");
        // One table record fills one grid row with both measurements side by side: the first value
        // stands in column 2, the second caption in column 4.
        EXPECT_EQ(w.grdTable->TextMatrix(1, 4), "Spleen");
        w.grdTable->setRow(1);
        w.grdTable->setCol(2);
        // The handler is called directly after row and column are set; it brings up txtEntry for
        // the current cell.
        w.grdTable_EnterCell();
        EXPECT_TRUE(w.txtEntry->isVisible());
        // Typing goes to the grid with each change of the text, with no need to leave the cell,
        // while the table keeps 14.
        w.txtEntry->setText("15");
        EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "15");
        EXPECT_EQ(cell("SELECT Val FROM radiology.tbResultQuantitativeMeasurements"), "14");
        w.close();
    });
    ui::showModal(ui::form<frmResultTables>());
}

TEST_F(DbResultValues, TheResultFormatPickSetsTheCodeAndNothingElse)
{
    // A value that is neither of the formats inserted below, so the last check would notice a pick
    // that overwrote it.
    core::state().department.CurrentDepartmentGtype = "8";
    frame().windows.onShow<frmResultFormat>([](frmResultFormat &w) {
        EXPECT_EQ(w.grdResultFormat->Rows(), 1);            // an empty table: an empty grid
        w.close();
    });
    ui::showModal(ui::form<frmResultFormat>());
    insert("radiology.tbRadioResultFormat", {{"Format", "7"}, {"Description", "NARRATIVE"}});
    insert("radiology.tbRadioResultFormat", {{"Format", "12"}, {"Description", "TABLE"}});
    frame().windows.onShow<frmResultFormat>([](frmResultFormat &w) {
        ASSERT_EQ(w.grdResultFormat->Rows(), 3);
        // Format is sorted as text, so "12" comes before "7" although it was inserted later.
        EXPECT_EQ(w.grdResultFormat->TextMatrix(1, 2), "TABLE");     // by Format
        EXPECT_EQ(w.grdResultFormat->ColWidth(2), 4500);
        EXPECT_LT(w.grdResultFormat->RowHeight(0), 15);      // one twip: no header to see
        // Two picks in one showing: row 2 sets "7", then row 1 replaces it with "12". A
        // double-click leaves the window open, and the last pick counts.
        w.grdResultFormat->setRow(2);
        w.grdResultFormat_DblClick();
        w.grdResultFormat->setRow(1);
        w.grdResultFormat_DblClick();
        EXPECT_TRUE(w.isVisible());
        w.close();
    });
    ui::showModal(ui::form<frmResultFormat>());
    EXPECT_EQ(core::state().handover.SelectedResultFormat, "12");
    EXPECT_EQ(core::state().department.CurrentDepartmentGtype, "8");
}

} // namespace
