/*
 * Drives the back-log window against a session database and judges a save by what it leaves
 * behind. The fixture stores the assessments, puts the user and department in the shared core
 * state and loads the window; the tests then look up a slip, enter a receipt and save through the
 * click handlers. Results are read back from the assessment lines, the audit table and the
 * recorded procedure calls. A message must be expected, and a dialog handler registered, before
 * the action that brings it up.
 */
#include "billing/frmBackLog.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// X-ray's open assessment XR700 (two lines), the paid XR701 (receipt OR9) and the laboratory's
// LB500, which no imaging department owns. The user is E1, Tess Tester.
class DbBackLog : public DbSessionTest
{
protected:
    // Rows and core state come first and Form_Load last, because the loaded window already shows
    // the user in its title and works for the current department.
    DbBackLog()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        staff::addEmployee(db(), "E1", "pw", "IMG", "Tester", "Tess");
        // XR700 has two lines so that a save reaching just one of them would show. XR701 carries
        // both a receipt and status 1, the pair a save writes.
        const struct { const char *number, *revenue, *item, *receipt, *status; } lines[] = {
            {"XR700", "XR", "XR001", "", ""}, {"XR700", "XR", "XR002", "", ""}, {"XR701", "XR", "XR001", "OR9", "1"},
            {"LB500", "LB", "CBC", "", ""}};
        for (const auto &l : lines)
            insert("billing.tbCashAssessment",
                   {{"AssessNum", l.number}, {"RefNum", l.number}, {"RevenueID", l.revenue}, {"ItemID", l.item},
                    {"HospNum", "H1"}, {"PatientName", "CASTILLO, ELENA"}, {"ORNumber", l.receipt},
                    {"RecordStatus", l.status}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Tess Tester";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        // logged() counts from the recorded calls, so recording must be on before a save;
        // otherwise its count would stay 0.
        db().setRecordCalls(true);
        w.Form_Load();
    }
    ~DbBackLog() override { ui::windows().clear(); }

    // The receipt and status of each line of an assessment, "receipt/status".
    QStringList posted(const char *number)
    {
        // COALESCE reads a null and a blank alike, so an unposted line comes out as "/" in both
        // cases and a posted one as, say, "OR9/1".
        const db::Recordset rs = db().query("SELECT COALESCE(ORNumber, '') AS ORNumber, COALESCE(RecordStatus, '') AS "
                                            "RecordStatus FROM billing.tbCashAssessment WHERE RefNum = :n ORDER BY ID",
                                            {{":n", number}});
        QStringList lines;
        for (int i = 0; i < rs.count(); ++i)
            lines << rs.text(i, "ORNumber") + '/' + rs.text(i, "RecordStatus");
        return lines;
    }
    QStringList audits()
    {
        const db::Recordset rs = db().query("SELECT EmployeeID, Action FROM build_file.tbLogUserUpdate ORDER BY LogID");
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i)
            rows << rs.text(i, "EmployeeID") + ": " + rs.text(i, "Action");
        return rows;
    }
    int logged(const QString &text)
    {
        int n = 0;
        // The name is compared by its ending and without case, so a schema prefix does not matter.
        // It is tested before the arguments are touched, because at(1) needs a call with at least
        // two of them.
        for (const db::ProcedureCall &call : db().calls())
            if (call.name.endsWith("sp_Radio_UpdateLogRemarks", Qt::CaseInsensitive) && call.arguments.at(1).toString() == text)
                ++n;
        return n;
    }
    void find(const QString &slip)
    {
        w.txtChargeSlip->setText(slip);
        w.cmdFind_Click();
    }

    frmBackLog &w = ui::form<frmBackLog>();
};

} // namespace

TEST_F(DbBackLog, TheLookUpFindsOnlyTheDepartmentsAssessmentAsTyped)
{
    EXPECT_EQ(w.windowTitle(), "Cash Assessment Back Log Entry - Tess Tester");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // The misses come first, so Save is seen to stay off; the found slip is last and leaves its
    // line in the grid for the checks below.
    const struct Case { const char *slip; bool found; } cases[] = {
        {"LB500", false},    // another department's
        {"XR700 ", false},   // matched as typed
        {"   ", false},      // nothing looked up, nothing said
        {"XR700", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slip);
        // The message repeats the slip untrimmed: for "XR700 " the trailing blank stays in the
        // text.
        if (!c.found && !QString(c.slip).trimmed().isEmpty())
            frame().messages.expect(QStringLiteral("Reference Number %1 was not found in cash assessment file.").arg(c.slip));
        find(c.slip);
        EXPECT_EQ(w.cmdSave->isEnabled(), c.found);
    }
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 1), "AssessID");
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 3), "Patient Name");
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 3), "CASTILLO, ELENA");
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 5), "XR");

    // Another number typed after the look-up must be found before it can be saved.
    QTest::keyClick(w.txtChargeSlip, Qt::Key_1);
    // The key adds 1 to the end of the box, giving XR7001, which is no longer the number that was
    // looked up.
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

// The next opening shows nothing of the last: no number, no assessment line, Save off.
TEST_F(DbBackLog, TheNextOpeningShowsNothingOfTheLast)
{
    // As built: the line's columns captioned over no line.
    const int builtRows = w.grdDetails->Rows();
    EXPECT_EQ(builtRows, w.grdDetails->FixedRows());
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 1), "AssessID");
    find("XR700");
    // Asserted, since the checks after reopening would prove nothing if there had been no line to
    // clear.
    ASSERT_GT(w.grdDetails->Rows(), builtRows);
    w.txtORNum->setText("OR9");
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.close();
    // The same window object is loaded again, so whatever neither close nor load resets would
    // still be on show.
    w.Form_Load();
    EXPECT_EQ(w.txtChargeSlip->text(), "");
    EXPECT_EQ(w.txtORNum->text(), "");
    EXPECT_EQ(w.grdDetails->Rows(), builtRows);
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 1), "AssessID");
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

// The checks in their order; nothing written by any of them.
TEST_F(DbBackLog, SaveChecksTheReceiptThenTheSlip)
{
    const struct Case { const char *slip, *receipt, *message; } cases[] = {
        {"", "", "OR Number is required!"},
        {"XR700", "   ", "OR Number is required!"},
        {"", "OR1", "Charge slip number is required!"},
    };
    // With both boxes empty the receipt is complained of first, and a receipt of three blanks
    // counts as empty; the slip's turn comes once a receipt is there.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        w.txtChargeSlip->setText(c.slip);
        w.txtORNum->setText(c.receipt);
        frame().messages.expect(c.message);
        w.cmdSave_Click();
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    }
    EXPECT_EQ(posted("XR700"), QStringList({"/", "/"}));
    EXPECT_TRUE(audits().isEmpty());
}

TEST_F(DbBackLog, SavePostsTheReceiptOnEveryLineWithItsAuditRecord)
{
    find("XR700");
    w.txtORNum->setText(" OR123 ");
    frame().messages.expect("Done.");
    w.cmdSave_Click();
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    // The blanks typed around the number are gone. Two lines are posted, yet the save as a whole
    // leaves one audit record and one logged call.
    EXPECT_EQ(posted("XR700"), QStringList({"OR123/1", "OR123/1"}));
    EXPECT_EQ(audits(), QStringList{"E1: Back Log entry. Chargeslip : XR700"});
    EXPECT_EQ(logged("Chargeslipnumber XR700; "), 1);
}

// Under the administrator log-in per save the approving administrator is named; a refusal
// writes nothing.
TEST_F(DbBackLog, TheAdministratorLogInNamesTheApprover)
{
    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    find("XR700");
    w.txtORNum->setText("OR123");
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
    frame().messages.expect("Access denied!");
    w.cmdSave_Click();
    EXPECT_EQ(posted("XR700"), QStringList({"/", "/"}));

    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "A1");
        QTest::keyClicks(d.txtPassword, "adminpw");
        d.cmdOK->click();
    });
    frame().messages.expect("Done.");
    w.cmdSave_Click();
    // The list holds a single record, so the cancelled attempt left none.
    EXPECT_EQ(audits(), QStringList{"A1: Back Log entry. Chargeslip : XR700"});
    EXPECT_EQ(logged("Chargeslipnumber XR700; "), 1) << "the log names the logged-in user's line";
}

// A recorded receipt is never overwritten, and a failing audit record takes the posting back.
TEST_F(DbBackLog, APaidSlipAndAFailureChangeNothing)
{
    find("XR701");
    w.txtORNum->setText("OR10");
    frame().messages.expect("Reference Number XR701 already has OR Number OR9.");
    w.cmdSave_Click();
    EXPECT_EQ(posted("XR701"), QStringList{"OR9/1"});

    // The audit insert is made to fail, so both lines of XR700 reading "/" afterwards shows that
    // posting and audit stand or fall together. The receipt box still holds OR10, which gets this
    // save past the receipt check.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    find("XR700");
    frame().messages.expect("refused");
    w.cmdSave_Click();
    EXPECT_EQ(posted("XR700"), QStringList({"/", "/"}));
    EXPECT_EQ(logged("Chargeslipnumber XR700; "), 0);
}
