/*
 * Drives the windows and stored procedures that withdraw a stored result or change a request's
 * doctor, on a database filled with the demo's rows, and checks both what the user is shown and
 * what the tables hold afterwards. Expected messages and log-in handlers are registered before the
 * click that raises them, and the rows are read back once the window is done. A withdrawal moves
 * the result's text into the history as a new version and returns the line to its pending state.
 * The failure tests refuse one kind of write on one table and expect the whole change to be
 * undone.
 */
#include "support/RowsInPlace.h"
#include "worklists/frmCancelResult.h"
#include "worklists/frmChangeRequestDoc.h"
#include "worklists/frmRequestNumEntry.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "database/DemoData.h"
#include "database/procedures/ResultEntryProcedures.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "security/DepartmentSetup.h"
#include "support/FakeCodeSearch.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// The demo's X-ray department, the administrator 1001 at the desk: MERCADO's verified chest film
// (XR-240007) with its result and two versions, her pending chest PA (XR-240003, slip C000202X).
class DbRequestCorrection : public DbSessionTest
{
protected:
    // Fills the demo's rows, then signs 1001 in and makes X-ray the current department. Tests that
    // need another setting, such as SetupLoginID, change it after this has loaded the department's
    // setup.
    DbRequestCorrection()
    {
        demo::fill(db());
        core::State &s = core::state();
        s.session.UserEmployeeCode = QStringLiteral("1001");
        s.session.LoginEmployeeCode = QStringLiteral("1001");
        s.session.CurrentUser.employeecode = QStringLiteral("1001");
        StoredProcs::SetCurrentDepartment(QStringLiteral("XR"));
        StoredProcs::LoadDepartmentSetup(QStringLiteral("XR"));
        // A withdrawal's log line is written as an UPDATE of this row, which is why
        // AWithdrawalWhoseLogLineFailsIsUndone refuses updates of the table. The row must
        // therefore exist beforehand, with empty remarks to begin with.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1001"}, {"Remarks", ""}});
    }

    // Puts the state of a line into one string, so that a single comparison covers four columns:
    // Status and swfin, then a word for each of the two dates that is set. The verified film reads
    // "V/Y/verified/resulted"; after a withdrawal both dates are null and it reads "X/X".
    QString lineState(const QString &request)
    {
        const db::Recordset rs = db().query("SELECT Status, swfin, verifydate, ResultDate FROM radiology.tbXRRequest "
                                            "WHERE RequestNum = :r",
                                            {{":r", request}});
        return rs.text(0, "Status") + "/" + rs.text(0, "swfin") + (rs.isNull(0, "verifydate") ? "" : "/verified")
               + (rs.isNull(0, "ResultDate") ? "" : "/resulted");
    }
    // Counts the stored results of a request number: 1 for the verified film, 0 once its result is
    // withdrawn.
    int results(const QString &request)
    {
        return int(db().query("SELECT COUNT(*) AS N FROM radiology.tbRadiologyResults WHERE RequestNum = :r", {{":r", request}})
                       .integer(0, "N"));
    }
    QString userLog()
    {
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = '1001'").text(0, "Remarks");
    }
};

// Runs one table of cases through Retrieve and, where a case has an answer, Delete. Nothing resets
// the rows between cases, so the one case that withdraws the result has to stay last: a case
// placed after it would find no result to retrieve.
TEST_F(DbRequestCorrection, RetrieveAndCancelResult)
{
    // The employee who passes the administrator log-in in the approved case; the right "A" is
    // granted on top of the account.
    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    staff::grantRight(db(), "A1", "A");
    const struct
    {
        const char *name;
        const char *request, *hospNum;
        QStringList messages;            // shown in order; the question answered by `answer`
        std::optional<ui::Answer> answer;
        const char *reason;
        bool loginId;
        std::optional<bool> admin;       // the administrator log-in: passed or cancelled
        bool editAfterRetrieve;
        bool enabledAfterRetrieve;
        bool withdrawn;
    } cases[] = {
        {"empty numbers", "XR-240007", "", {"Please provide Patient request's ACCESSION and HOSPITAL number."}, {},
         "", false, {}, false, false, false},
        {"no result", "XR-240003", "100103", {"Result not found! (100103-XR-240003)"}, {}, "", false, {}, false,
         false, false},
        {"another patient's number", "XR-240007", "100101", {"Result not found! (100101-XR-240007)"}, {}, "", false,
         {}, false, false, false},
        {"number edited after Retrieve", "XR-240007", "100103", {}, {}, "Wrong patient", false, {}, true, true, false},
        {"No", "XR-240007", "100103", {"Proceed on Result Cancellation?"}, ui::Answer::No, "Wrong patient", false, {},
         false, true, false},
        {"administrator refused", "XR-240007", "100103", {"Proceed on Result Cancellation?", "Access denied!"},
         ui::Answer::Yes, "Wrong patient", true, false, false, true, false},
        {"empty reason", "XR-240007", "100103",
         {"Proceed on Result Cancellation?", "Reason for cancellation or result is empty"}, ui::Answer::Yes, " ",
         false, {}, false, true, false},
        {"administrator approved", "XR-240007", "100103",
         {"Proceed on Result Cancellation?", "Request already updated. You can now enter new result."},
         ui::Answer::Yes, "Wrong patient's film", true, true, false, true, true},
    };
    // Each case sets the log-in setting, fills the boxes, retrieves, and goes on to Delete only if
    // it has an answer to give. The rows are compared after every case, so a refused one is also
    // shown to have changed nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().setup.SetupLoginID = c.loginId;
        // A new object for each case, so that a log-in passed or cancelled in an earlier case has
        // no part in this one.
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        frmRequestNumEntry &w = ui::form<frmRequestNumEntry>();
        // Deliberately another code than the signed-in 1001: the history and the log line below
        // must carry 1003, which shows that they take it from here and not from the session.
        w.CancelledBy = "1003";
        w.Form_Load();
        w.txtRequestNum->setText(c.request);
        w.txtHospNum->setText(c.hospNum);
        w.txtCancelReason->setPlainText(c.reason);
        // A case without an answer ends at Retrieve, so its single message, if it has one, belongs
        // to that click. With an answer, the messages belong to Delete and are queued further
        // down. The case that edits the number has neither, and expects Retrieve to stay silent.
        const bool retrievedOnly = !c.answer && c.messages.size() <= 1;
        if (retrievedOnly && !c.messages.isEmpty())
            frame().messages.expect(c.messages.front());
        w.cmdRetrieve_Click();
        EXPECT_EQ(w.cmdDelete->isEnabled(), c.enabledAfterRetrieve);
        if (c.enabledAfterRetrieve) {
            EXPECT_EQ(w.txtExam->text(), "CHEST PA/LATERAL");
            EXPECT_EQ(w.txtPatientName->text(), "ALMA MERCADO");
        }
        // One more character makes the number differ from the one retrieved, so Delete must be
        // disabled again. Otherwise the details on screen and the number acted on could belong to
        // different requests.
        if (c.editAfterRetrieve) {
            QTest::keyClicks(w.txtRequestNum, "8");
            EXPECT_FALSE(w.cmdDelete->isEnabled());
        }
        if (c.answer) {
            frame().messages.expect(c.messages.front(), *c.answer);
            // What follows the question, in the order shown: the refusal, the empty reason or the
            // confirmation. The case answered No has a single message, so the loop adds nothing.
            for (qsizetype i = 1; i < c.messages.size(); ++i)
                frame().messages.expect(c.messages[i]);
            // An empty optional means that no log-in is expected, while false means that one is
            // expected and cancelled. Testing the optional itself, not its value, keeps these two
            // apart.
            if (c.admin)
                frame().windows.onShow<frmDeptUserLogin>([&](frmDeptUserLogin &d) {
                    if (*c.admin) {
                        QTest::keyClicks(d.txtEmployeeCode, "A1");
                        QTest::keyClicks(d.txtPassword, "adminpw");
                        d.cmdOK->click();
                    } else {
                        d.cmdCancel->click();
                    }
                });
            w.cmdDelete_Click();
        }
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(results("XR-240007"), c.withdrawn ? 0 : 1);
        EXPECT_EQ(lineState("XR-240007"), c.withdrawn ? "X/X" : "V/Y/verified/resulted");
        if (c.withdrawn) {
            // The newest version is the withdrawn text. The demo holds two versions of this film,
            // so the withdrawal writes number 3, with the canceller's code and the reason beside
            // the old interpretation.
            const db::Recordset version = db().query(
                "SELECT Version, VerifybyID, Reason, Interpretation FROM radiology.tbXrResultHistory "
                "WHERE RequestNum = 'XR-240007' ORDER BY Version DESC LIMIT 1");
            EXPECT_EQ(version.integer(0, "Version"), 3);
            EXPECT_EQ(version.text(0, "VerifybyID"), "1003");
            EXPECT_EQ(version.text(0, "Reason"), "Wrong patient's film");
            EXPECT_TRUE(version.text(0, "Interpretation").contains("Right lower lobe opacity"));
            EXPECT_TRUE(userLog().contains("Cancelled Result with administrator right,XR-240007-ALMA MERCADO; 1003"));
            EXPECT_FALSE(w.isVisible());
        }
        w.close();
    }
}

// A withdrawal that fails at its last statement leaves the result as it was.
TEST_F(DbRequestCorrection, AFailingWithdrawalChangesNothing)
{
    // Only updates of the request table are refused, so the steps before that statement do run and
    // have to be rolled back when the call throws.
    refuseWrites(database(), "radiology", "tbXRRequest", "UPDATE");
    EXPECT_THROW(db().call("radiology.Radio_DeleteWrongResult", {"XR-240007", "XR", "100103", "1003", "reason"}),
                 std::exception);
    EXPECT_EQ(results("XR-240007"), 1);
    // Still the demo's two versions; a history copy left behind by the failed call would make
    // three.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240007'")
                  .integer(0, "N"),
              2);
}

// The withdrawal and its line in the user's log are one transaction: a log line that cannot be
// written leaves the result where it was, and the window says so.
TEST_F(DbRequestCorrection, AWithdrawalWhoseLogLineFailsIsUndone)
{
    // The withdrawal's own tables stay writable, so only the log line can fail here.
    refuseWrites(database(), "radiology", "tbRadiology_UserLogin", "UPDATE");
    core::state().setup.SetupLoginID = false;
    frmRequestNumEntry &w = ui::form<frmRequestNumEntry>();
    w.CancelledBy = "1003";
    w.Form_Load();
    QTest::keyClicks(w.txtRequestNum, "XR-240007");
    QTest::keyClicks(w.txtHospNum, "100103");
    w.txtCancelReason->setPlainText("Wrong patient");
    // Retrieve has to come first: it enables Delete, and click() on a disabled button does
    // nothing, so neither of the messages expected below would appear.
    w.cmdRetrieve->click();
    frame().messages.expect("Proceed on Result Cancellation?", ui::Answer::Yes);
    frame().messages.expect("refused");
    w.cmdDelete->click();
    frame().messages.verify();
    EXPECT_EQ(results("XR-240007"), 1);
    EXPECT_EQ(lineState("XR-240007"), "V/Y/verified/resulted");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240007'")
                  .integer(0, "N"),
              2);
    w.close();
}

// A withdrawal and a save of the same line at the same moment, each on its workstation: the one
// that comes second waits for the first to commit. A withdrawal after a verification keeps the
// verified text in the history; a save after a withdrawal finds no result to save over.
TEST_F(DbRequestCorrection, AWithdrawalAndASaveOfTheLineWaitForEachOther)
{
    // A second connection stands for the other workstation. Two transactions can wait for each
    // other only if each has a connection of its own.
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    const QString gtype =
        db().query("SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'").text(0, "Gtype");
    const QString verifiedText = QStringLiteral("{\\rtf1 Verified meanwhile.\\par}");
    {
        SCOPED_TRACE("the save first");
        // Written by the thread and read only after join(), so it needs no lock. It stays empty if
        // the withdrawal went through.
        std::optional<QString> failure;
        {
            // A verification holding the line as the result window's save does, not committed yet.
            db::Transaction save(db());
            procedures::storedResult(db(), gtype, "XR-240007", true);
            db().execute("UPDATE radiology.tbRadiologyResults SET Interpretation = :text, VerifyByID = '1001' "
                         "WHERE RequestNum = 'XR-240007'",
                         {{":text", verifiedText}});
            // The withdrawal starts while the save's transaction is still open. The error is
            // caught and kept because an exception leaving a thread's function would end the whole
            // test program.
            std::thread workstation([&] {
                try {
                    other->call("radiology.Radio_DeleteWrongResult", {"XR-240007", "XR", "100103", "1003", "reason"});
                } catch (const db::Error &e) {
                    failure = e.message();
                }
            });
            // Gives the thread time to reach the held line before the commit. If it started only
            // afterwards, the two would simply run one after the other and the waiting would not
            // be tested.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            // The commit must come before the join: the thread is waiting for this transaction to
            // end, and joining first would leave both waiting for ever.
            save.commit();
            workstation.join();
        }
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(results("XR-240007"), 0);
        // The first row is the highest version. It must hold the text saved by the verification,
        // not the one stored before it, which shows that the withdrawal read the result only after
        // the commit.
        EXPECT_EQ(db().query("SELECT Interpretation FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240007' "
                             "ORDER BY Version DESC")
                      .text(0, "Interpretation"),
                  verifiedText);
    }
    {
        // The same race with the roles exchanged: the second connection withdraws and the thread
        // saves through db(). It uses XR-240006, since the first half has already taken the result
        // of XR-240007 away.
        SCOPED_TRACE("the withdrawal first");
        std::optional<procedures::StoredResult> seen;
        {
            db::Transaction withdrawal(*other);
            other->call("radiology.Radio_DeleteWrongResult", {"XR-240006", "XR", "100101", "1003", "reason"});
            std::thread workstation([&] {
                // Until the join, db() is used by this thread alone and the other connection by
                // the main thread alone, so neither is shared while both run.
                db::Transaction save(db());
                seen = procedures::storedResult(db(), gtype, "XR-240006", true);
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            withdrawal.commit();
            workstation.join();
        }
        // Stops here if the thread stored nothing, as the next lines dereference the optional.
        ASSERT_TRUE(seen);
        // The save reads the line as the committed withdrawal left it: no result, and status "X".
        EXPECT_FALSE(seen->exists);
        EXPECT_EQ(seen->status, "X");
    }
}

// After a withdrawal the line is pending in the worklist's eyes and a new draft saves.
TEST_F(DbRequestCorrection, AWithdrawnLineTakesANewResult)
{
    db().call("radiology.Radio_DeleteWrongResult", {"XR-240007", "XR", "100103", "1003", "reason"});
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadiologyRequests WHERE RequestNum = 'XR-240007'")
                  .text(0, "Status"),
              "X");
    // The procedure takes 34 arguments by position, and only those this draft needs are filled:
    // the hospital number at 1, the request number at 3, the text at 9 and the code 1003 at 11.
    // The others stay null strings, so moving an index would silently fill another parameter.
    QStringList values(34);
    values[0] = "1";
    values[1] = "100103";
    values[3] = "XR-240007";
    values[9] = "{\\rtf1 New text.}";
    values[11] = "1003";
    std::vector<QVariant> arguments(values.begin(), values.end());
    db().call("radiology.spRadio_SaveResult", db::Arguments(arguments));
    EXPECT_EQ(results("XR-240007"), 1);
    // A draft has neither a verification date nor a result date, so no word follows the two
    // letters. Compare "X/X" just after the withdrawal and "V/Y/verified/resulted" for a verified
    // line.
    EXPECT_EQ(lineState("XR-240007"), "Y/Y");
}

// The older window: F12 shows a request's details, Delete withdraws its result by the number alone
// and writes the audit record, behind the administrator log-in when the department asks for one.
TEST_F(DbRequestCorrection, TheOlderWindowCancelsAResultByItsNumber)
{
    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    staff::grantRight(db(), "A1", "A");
    // Lists the audit records, oldest first, as employee/department/action. Comparing the whole
    // list also catches a record too many.
    const auto audits = [this] {
        const db::Recordset rs =
            db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate ORDER BY LogID");
        QStringList out;
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "EmployeeID") + "/" + rs.text(i, "DepartmentCode") + "/" + rs.text(i, "Action");
        return out;
    };
    // Audit records carry the department's form code, so the expected texts are built from the
    // loaded state instead of repeating its value.
    const QString form = core::state().department.CurrentDepartmentForm;
    const struct
    {
        const char *name;
        bool loginId;
        std::optional<bool> admin;   // the administrator log-in: passed or cancelled
        QString message;
        bool withdrawn;
        QString audit;
    } cases[] = {
        {"no log-in asked", false, {}, "Record Successfully Updated. \r\nYou can now enter new results.", true,
         "1001/" + form + "/CANCEL RESULT (XR-240007)"},
        {"administrator refused", true, false, "Access denied!", false, {}},
        {"administrator approved", true, true, "Record Successfully Updated. \r\nYou can now enter new results.", true,
         "A1/" + form + "/CANCEL RESULT (XR-240007)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // It is never committed, so its destructor rolls the case back at the end of the loop
        // body: the second case expects the very result that the first withdrew. The window's own
        // writes fall inside it too.
        db::Transaction undone(db());   // each case starts from the demo's rows
        // Cleared so that the list holds this case's record alone; the rollback brings the deleted
        // rows back.
        db().execute("DELETE FROM build_file.tbLogUserUpdate");
        core::state().setup.SetupLoginID = c.loginId;
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        frmCancelResult &w = ui::form<frmCancelResult>();
        ui::show(w);
        EXPECT_FALSE(w.fraDetails->isVisible());

        // F12 on a number the department does not have: the details show, empty.
        QTest::keyClicks(w.txtRequestNum, "XR-999999");
        // An unknown number raises no message; the frame opens with empty boxes.
        QTest::keyClick(w.txtRequestNum, Qt::Key_F12);
        EXPECT_TRUE(w.fraDetails->isVisible());
        EXPECT_EQ(w.txtPatientname->text(), "");
        // F12 on MERCADO's verified chest film (typed with a blank in front): its details.
        w.txtRequestNum->clear();
        QTest::keyClicks(w.txtRequestNum, " XR-240007");
        QTest::keyClick(w.txtRequestNum, Qt::Key_F12);
        EXPECT_EQ(w.txtPatientname->text(), "MERCADO, ALMA");
        EXPECT_EQ(w.txtExam->text(), "CHEST PA/LATERAL");
        EXPECT_FALSE(w.txtRefnum->text().isEmpty());
        EXPECT_FALSE(w.txtTransdate->text().isEmpty());
        // Another number typed: nothing of MERCADO stays beside it, and F12 finds nothing.
        QTest::keyClick(w.txtRequestNum, Qt::Key_9);
        // The extra 9 makes the number XR-2400079. The details must go at the keystroke itself,
        // before F12 is pressed again.
        EXPECT_EQ(w.txtPatientname->text(), "");
        QTest::keyClick(w.txtRequestNum, Qt::Key_F12);
        EXPECT_EQ(w.txtPatientname->text(), "");
        // Takes the 9 off again, so that the film is the request on screen when Delete is clicked
        // below.
        QTest::keyClick(w.txtRequestNum, Qt::Key_Backspace);
        QTest::keyClick(w.txtRequestNum, Qt::Key_F12);
        EXPECT_EQ(w.txtPatientname->text(), "MERCADO, ALMA");

        // Registered before the click on Delete, which opens the log-in window and needs it
        // answered before going on.
        if (c.admin)
            frame().windows.onShow<frmDeptUserLogin>([&](frmDeptUserLogin &d) {
                if (*c.admin) {
                    QTest::keyClicks(d.txtEmployeeCode, "A1");
                    QTest::keyClicks(d.txtPassword, "adminpw");
                    d.cmdOK->click();
                } else {
                    d.cmdCancel->click();
                }
            });
        QTest::keyClicks(w.txtCancelReason, "Written on the wrong request.");
        frame().messages.expect("Proceed on Result Cancellation?", ui::Answer::Yes);
        frame().messages.expect(c.message);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(results("XR-240007"), c.withdrawn ? 0 : 1);
        EXPECT_EQ(lineState("XR-240007"), c.withdrawn ? "X/X" : "V/Y/verified/resulted");
        EXPECT_EQ(audits(), c.withdrawn ? QStringList{c.audit} : QStringList{});
        // The window closes itself only after a withdrawal; when the log-in is refused it stays
        // for another try.
        EXPECT_EQ(w.isVisible(), !c.withdrawn);
        if (c.withdrawn) {
            // The withdrawn text stays in the department's history as the next version.
            const db::Recordset version = db().query(
                "SELECT Version, Remarks, Interpretation FROM radiology.tbXrResultHistory "
                "WHERE RequestNum = 'XR-240007' ORDER BY Version DESC LIMIT 1");
            EXPECT_EQ(version.integer(0, "Version"), 3);
            EXPECT_EQ(version.text(0, "Remarks"), "Cancelled result");
            EXPECT_TRUE(version.text(0, "Interpretation").contains("Right lower lobe opacity"));
            const db::Recordset why = db().query("SELECT Reason, VerifybyID FROM radiology.tbXrResultHistory "
                                                 "WHERE RequestNum = 'XR-240007' AND Version = 3");
            EXPECT_EQ(why.text(0, "Reason"), "Written on the wrong request.");
            // The history names the same person as the audit record: the part before the first
            // slash, so "A1" from "A1/.../CANCEL RESULT (XR-240007)" and 1001 where no log-in was
            // asked.
            EXPECT_EQ(why.text(0, "VerifybyID"), c.audit.section('/', 0, 0));
        }
        w.close();
    }

    // Without a reason, or answered No, nothing is withdrawn and the window stays.
    core::state().setup.SetupLoginID = false;
    // Neither pass withdraws anything, so no transaction is needed around them. Without a reason
    // the window stops before the question and the details stay hidden; with one, it looks the
    // request up and asks.
    for (const bool reasonTyped : {false, true}) {
        SCOPED_TRACE(reasonTyped);
        frmCancelResult &w = ui::form<frmCancelResult>();
        ui::show(w);
        QTest::keyClicks(w.txtRequestNum, "XR-240007");
        if (reasonTyped) {
            QTest::keyClicks(w.txtCancelReason, "Wrong request.");
            frame().messages.expect("Proceed on Result Cancellation?", ui::Answer::No);
        } else {
            frame().messages.expect("Reason for cancellation or result is empty");
        }
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        frame().messages.verify();
        EXPECT_TRUE(w.isVisible());
        // The question is asked beside the details of the number typed, looked up as F12 does.
        EXPECT_EQ(w.fraDetails->isVisible(), reasonTyped);
        EXPECT_EQ(w.txtPatientname->text(), reasonTyped ? "MERCADO, ALMA" : "");
        EXPECT_EQ(results("XR-240007"), 1);
        w.close();
    }
}

// Delete on a request without a stored result, and a cancellation whose audit record cannot be
// written: the error is shown, the window stays open and nothing changes.
TEST_F(DbRequestCorrection, TheOlderWindowChangesNothingOnAFailure)
{
    core::state().setup.SetupLoginID = false;
    frmCancelResult &w = ui::form<frmCancelResult>();
    ui::show(w);
    QTest::keyClicks(w.txtRequestNum, "XR-240003");
    // No reason has been typed either, yet this is the message expected: the stored result is
    // looked for before the reason is checked.
    frame().messages.expect("Result not found! (XR-240003)");
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    frame().messages.verify();
    EXPECT_TRUE(w.isVisible());
    // A pending line reads the same as a withdrawn one, so this is simply its state from before.
    EXPECT_EQ(lineState("XR-240003"), "X/X");

    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    // keyClicks adds to what is in the box, so the first number has to be cleared.
    w.txtRequestNum->clear();
    QTest::keyClicks(w.txtRequestNum, "XR-240007");
    QTest::keyClicks(w.txtCancelReason, "Wrong request.");
    frame().messages.expect("Proceed on Result Cancellation?", ui::Answer::Yes);
    // Told in the window's own words, not the database's.
    frame().messages.expect("The result of request XR-240007 could not be cancelled; nothing was changed.");
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    frame().messages.verify();
    EXPECT_TRUE(w.isVisible());
    // The result and the line's state are both whole: the withdrawal and its audit record succeed
    // or fail together.
    EXPECT_EQ(results("XR-240007"), 1);
    EXPECT_EQ(lineState("XR-240007"), "V/Y/verified/resulted");
    w.close();
}

// Takes one slip through a series of changes in the same window. The parts build on each other:
// the name saved in one is the doctor shown at the next search, and the last part expects the code
// saved before it.
TEST_F(DbRequestCorrection, TheRequestingDoctorIsChanged)
{
    auto search = std::make_unique<FakeCodeSearch>();
    // The globals take ownership of the fake in the next line; this plain pointer is kept so that
    // answers can be given to it later.
    FakeCodeSearch *codes = search.get();
    components::globals().CodeSearch = std::move(search);
    // Gives the doctor as code/name. A null name reads as empty, so a doctor known by code alone
    // appears as "D0007/".
    const auto doctorOf = [this] {
        const db::Recordset rs = db().query("SELECT RequestDoctorCode, COALESCE(DoctorName, '') AS DoctorName "
                                            "FROM radiology.tbXRRequest WHERE RefNum = 'C000202X'");
        return rs.text(0, "RequestDoctorCode") + "/" + rs.text(0, "DoctorName");
    };
    const auto audits = [this] {
        const db::Recordset rs = db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID");
        QStringList out;
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "Action");
        return out;
    };
    frmChangeRequestDoc &w = ui::form<frmChangeRequestDoc>();
    w.Form_Load();
    EXPECT_FALSE(w.cmbSave->isEnabled());
    EXPECT_EQ(w.txtDoctorID->text(), "0");

    // Found: the request's patient, date and doctor.
    w.Text1->setText("C000202X ");
    // The number was entered with a blank at its end and must still find the slip.
    w.cmdSearch_Click();
    EXPECT_TRUE(w.cmbSave->isEnabled());
    EXPECT_EQ(w.Text2->text(), "MERCADO, ALMA REYES");
    // Kept before anything is saved, because the audit text names the old doctor as well as the
    // new one.
    const QString before = w.Text4->text();
    EXPECT_FALSE(before.isEmpty());

    // Not found: Save is disabled, the boxes keep the request found before.
    w.Text1->setText("NO-SUCH");
    w.cmdSearch_Click();
    EXPECT_FALSE(w.cmbSave->isEnabled());
    EXPECT_EQ(w.Text2->text(), "MERCADO, ALMA REYES");

    // A doctor written in (code "0") with his name.
    w.Text1->setText("C000202X");
    w.cmdSearch_Click();
    w.txtDoctorID->setText("0");
    w.txtDoctor->setText("Dr. O'Brien");
    frame().messages.expect("Done.");
    w.cmbSave_Click();
    // The apostrophe in the name has to reach the row, and the audit text below, just as it was
    // typed.
    EXPECT_EQ(doctorOf(), "0/Dr. O'Brien");
    EXPECT_EQ(audits().last(), "Change Requesting Doctor C000202X From " + before + " To Dr. O'Brien");

    // A doctor picked from the code search: no name goes with him.
    w.Form_Load();
    w.Text1->setText("C000202X");
    w.cmdSearch_Click();
    EXPECT_EQ(w.Text4->text(), "Dr. O'Brien");
    // The answer is filed under the code typed below, and its callback fills the record the window
    // reads. The window shows the second field, a comma, then the third and fourth.
    codes->answers[{1, "D0007"}] = {true, false, [](FakeCodeSearch &f) {
                                        f.DoctorRecord = {"D0007", "DELA CRUZ", "MARIA", "LOURDES"};
                                    }};
    w.txtDoctorID->setText("D0007");
    w.cmdDoctor_Click();
    EXPECT_EQ(w.txtDoctor->text(), "DELA CRUZ, MARIA LOURDES");
    frame().messages.expect("Done.");
    w.cmbSave_Click();
    // Only the code is stored; the name written in earlier must not stay beside it.
    EXPECT_EQ(doctorOf(), "D0007/");

    // An unknown code, an edited number, an empty code: nothing saved.
    const int records = int(audits().size());
    w.Form_Load();
    w.Text1->setText("C000202X");
    w.cmdSearch_Click();
    w.txtDoctorID->setText("D9999");
    frame().messages.expect("Pls verify the doctor code.");
    w.cmbSave_Click();
    QTest::keyClicks(w.Text1, "9");
    EXPECT_FALSE(w.cmbSave->isEnabled());
    // The handler is called directly, which the disabled button would not allow, so it has to turn
    // the save down by itself. The edited number and the empty code both stand against it here.
    w.txtDoctorID->clear();
    w.cmbSave_Click();
    EXPECT_EQ(doctorOf(), "D0007/");
    EXPECT_EQ(int(audits().size()), records);
}

// The change names who made it: the administrator the department asks for, else the user at
// the desk; a refused log-in changes nothing.
TEST_F(DbRequestCorrection, TheDoctorChangeNamesTheActingUser)
{
    staff::addEmployee(db(), "A7", "pw", "IMG");
    staff::grantRight(db(), "A7", "A");
    // A null user marks the refused case: no confirmation, no audit record, and the doctor stays.
    struct Case { const char *name; bool loginId; bool approve; const char *user; };
    const Case cases[] = {
        {"no administrator asked", false, false, "1001"},
        {"administrator approved", true, true, "A7"},
        {"administrator refused", true, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM build_file.tbLogUserUpdate");
        // An earlier case may have saved "0" here; starting from D0004 again lets the last check
        // tell a change from none.
        db().execute("UPDATE radiology.tbXRRequest SET RequestDoctorCode = 'D0004' WHERE RefNum = 'C000202X'");
        // The window takes X-ray's setup as it opens: the setting is the department's own.
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET LoginID = :on WHERE Department = 'XR'",
                         {{":on", c.loginId ? "1" : "0"}});
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        if (c.loginId)
            frame().windows.onShow<frmDeptUserLogin>([&c](frmDeptUserLogin &d) {
                QTest::keyClicks(d.txtEmployeeCode, "A7");
                QTest::keyClicks(d.txtPassword, "pw");
                QTest::mouseClick(c.approve ? d.cmdOK : d.cmdCancel, Qt::LeftButton);
            });
        if (c.loginId && !c.approve)
            frame().messages.expect("Access denied!");
        frmChangeRequestDoc &w = ui::form<frmChangeRequestDoc>();
        w.Form_Load();
        w.Text1->setText("C000202X");
        w.cmdSearch_Click();
        // Only the name is entered, so it is saved under the code "0" that the window starts with.
        w.txtDoctor->setText("Dr. Someone");
        if (c.user)
            frame().messages.expect("Done.");
        w.cmbSave_Click();
        frame().messages.verify();
        const db::Recordset rs = db().query("SELECT EmployeeID FROM build_file.tbLogUserUpdate");
        // Asserted rather than expected, since the next check reads the first row and needs it to
        // exist.
        ASSERT_EQ(rs.count(), c.user ? 1 : 0);
        if (c.user) {
            EXPECT_EQ(rs.text(0, "EmployeeID"), c.user);
        }
        EXPECT_EQ(db().query("SELECT RequestDoctorCode FROM radiology.tbXRRequest WHERE RefNum = 'C000202X'")
                      .text(0, "RequestDoctorCode"),
                  c.user ? "0" : "D0004");
        // Clears the windows so that the next case opens its own and takes the department's
        // setting anew.
        ui::windows().clear();
    }
}

// A failing audit record takes the change back.
TEST_F(DbRequestCorrection, AFailingAuditLeavesTheDoctor)
{
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    frmChangeRequestDoc &w = ui::form<frmChangeRequestDoc>();
    w.Form_Load();
    w.Text1->setText("C000202X");
    w.cmdSearch_Click();
    w.txtDoctor->setText("Someone");
    frame().messages.expect("refused");
    w.cmbSave_Click();
    // The slip keeps the demo's doctor; had the change been committed apart from its audit record,
    // the code would now be "0".
    EXPECT_EQ(db().query("SELECT RequestDoctorCode FROM radiology.tbXRRequest WHERE RefNum = 'C000202X'")
                  .text(0, "RequestDoctorCode"),
              "D0004");
}

} // namespace
