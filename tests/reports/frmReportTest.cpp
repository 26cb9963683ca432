/*
 * Opens a report window on request R1 and checks what printing, cancelling and closing it leave in
 * the result, audit, log-in and ward tables. The fixture writes the rows and the session first;
 * showResult then fills the form, queues the action and the closing click, and shows the window
 * modally. A print click opens a second modal dialog, so answerPrintDialog has to be called before
 * that click. The tests read the database back, mostly after the window has closed.
 */
#include "reports/frmReport.h"

#include "core/State.h"
#include "platform/report/Report.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the print dialog that opens next: prints into the PDF file `pdf`, or, with no file,
// closes the dialog without printing.
void answerPrintDialog(const QString &pdf)
{
    // The zero timer fires when events are next processed, which is inside the print dialog's own
    // loop. Code placed after the click would run too late, because the click returns once the
    // dialog is closed. `pdf` is captured by value since the caller's string may be gone by then.
    QTimer::singleShot(0, [pdf] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves the lambda only; the test itself records the failure and
        // goes on.
        ASSERT_TRUE(dialog);
        if (pdf.isEmpty()) {
            dialog->close();
            return;
        }
        // The file box is looked up by its object name among the children of Qt's own print
        // dialog, so this depends on that dialog being used and not a native one.
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_TRUE(file);
        file->setText(pdf);
        dialog->accept();
    });
}

// A verified X-ray result of request R1 shown in a report window.
class DbReportWindow : public DbSessionTest
{
protected:
    DbReportWindow()
    {
        // Two verified lines of the patient with their results.
        for (const char *request : {"R1", "R2"}) {
            // R1 and R2 start out alike, verified and with "0" as released, so a release that
            // reaches too far shows up on R2.
            rows::addRequestLine(db(), {.requestNum = request, .status = "V"});
            rows::addResult(db(), {.requestNum = request, .released = "0"});
        }
        core::state().session.UserEmployeeCode = "1003";
        // Closing the window adds its remark to this log-in row, so the session must hold the key
        // of a row that exists.
        core::state().session.LoginSequence = loginRow();
    }

    qint64 loginRow()
    {
        return db().query("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, Remarks) VALUES ('1003', 'LogIn:') "
                          "RETURNING LogSequence")
            .integer(0, "LogSequence");
    }

    // Shows a result window in `mode` and runs `act` on it while it is open.
    void showResult(const QString &mode, const QString &table, const std::function<void(frmReport &)> &act)
    {
        frmReport &w = ui::newForm<frmReport>();
        w.TypeReport = mode;
        w.RequestNum = "R1";
        w.HospNum = "H1";
        w.REsultTable = table;
        w.UserID = "1003";
        w.Form = "XRAY";
        w.IdNum = "I1";
        w.setReportSource(std::make_shared<report::Report>(report::Template::parse(
            "<report page=\"A6\"><title><text>Result of R1</text></title></report>", "RadioResult.rpt")));
        w.ViewReport();
        // The action is registered before the window is shown, as showModal holds the caller until
        // the window closes. The closing click follows `act`, so an action need not close the
        // window itself.
        frame().windows.onShow<frmReport>([&](frmReport &shown) {
            act(shown);
            shown.cmdClose->click();
        });
        ui::showModal(w);
    }

    QString released(const QString &requestNum)
    {
        return db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = :r", {{":r", requestNum}})
            .text(0, "isReleased");
    }
    // Gives the audit rows as "employee|department|action". The query asks for no order, so the
    // tests compare at most one row.
    QStringList audits()
    {
        QStringList rows;
        const db::Recordset rs = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate");
        for (int i = 0; i < rs.count(); ++i)
            rows << rs.text(i, "EmployeeID") + "|" + rs.text(i, "DepartmentCode") + "|" + rs.text(i, "Action");
        return rows;
    }

    QTemporaryDir dir;
};

TEST_F(DbReportWindow, AResultIsReleasedOnlyOnceItsPrintJobWasAccepted)
{
    const QString pdf = dir.filePath("result.pdf");
    struct Case { const char *name; const char *mode; bool accept; bool released; };
    // The order matters: the cases share one database and a release stays in it. The two cases
    // that expect "0" and no audit come before the one that releases R1 and leaves one audit row.
    const Case cases[] = {
        {"cancelled print of a result", "PRINTRESULT", false, false},
        {"plain report printed", "", true, false},
        {"printed result", "PRINTRESULT", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the file printed by one case could pass for the output of the next.
        QFile::remove(pdf);
        showResult(c.mode, "tbXRResult", [&](frmReport &w) {
            answerPrintDialog(c.accept ? pdf : QString());
            w.cmdPrint->click();
        });
        EXPECT_EQ(QFile::exists(pdf), c.accept);
        EXPECT_EQ(released("R1"), c.released ? "1" : "0");
        EXPECT_EQ(audits().size(), c.released ? 1 : 0);
    }
    EXPECT_EQ(released("R2"), "0");   // another request of the same patient
    // XRAY, H1 and I1 are the Form, HospNum and IdNum that showResult set on the window.
    EXPECT_EQ(audits(), QStringList{"1003|XRAY|RELEASED VERIFIED RESULT{R1}; HOSPNUM:H1 ;IDNUM:I1"});
}

TEST_F(DbReportWindow, AFailedReleaseIsToldAndNotAudited)
{
    // The print is accepted but the result table does not exist, so the failure comes from the
    // update alone.
    frame().messages.expect("unable to update as isReleased.");
    showResult("PRINTRESULT", "tbNoSuchResult", [&](frmReport &w) {
        answerPrintDialog(dir.filePath("result.pdf"));
        w.cmdPrint->click();
    });
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_TRUE(audits().isEmpty());
}

TEST_F(DbReportWindow, AViewOnlyResultCannotBePrintedAndClosingIsLogged)
{
    showResult("VIEWRESULTONLY", "tbXRResult", [](frmReport &w) {
        EXPECT_FALSE(w.cmdPrint->isEnabled());
        EXPECT_EQ(w.cmdPrint->toolTip(), "Please notify IT department for result printing access.");
        EXPECT_FALSE(w.cmdExport->isVisible());
    });
    // The remark is added behind the "LogIn:" the row began with; the closing click in showResult
    // caused it.
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
              "LogIn:Exit Verification of Result; ");
}

// Every open line of the request is marked, as the form lists them all; a revoked line stays
// revoked, and another request is not touched.
TEST_F(DbReportWindow, AtK9utPrintMarksTheWardRequestFormOnce)
{
    core::state().hospital.SiteCode = "K9UT";
    core::state().handover.PrintRequestNum = "W7";
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "W7"}, {"ItemID", "XR1"}});
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "W7"}, {"ItemID", "XR2"}});
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "W7"}, {"ItemID", "XR3"}, {"RecordStatus", "R"}});
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "W8"}, {"ItemID", "XR1"}});
    const auto status = [&] {
        const db::Recordset rs = db().query("SELECT RecordStatus FROM station.tbNurseCommunicationFile ORDER BY ID");
        QStringList marks;
        for (int i = 0; i < rs.count(); ++i)
            marks << rs.text(i, "RecordStatus");
        return marks.join(QLatin1Char(','));
    };
    showResult("", "tbXRResult", [&](frmReport &w) {
        // The print dialog is closed without printing, and the lines are marked all the same: here
        // the mark does not wait for an accepted job.
        answerPrintDialog({});
        w.cmdPrint->click();
        // In ID order: XR1 and XR2 of W7 become P, XR3 keeps its R, and the line of W8 still has
        // no status, hence the empty text after the last comma.
        EXPECT_EQ(status(), "P,P,R,");
        EXPECT_TRUE(core::state().handover.PrintRequestNum.isEmpty());
    });
    // Two lines were marked, but the request gets a single log remark.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioLogRemarks WHERE RequestNum = 'W7'").integer(0, "n"), 1);
}

} // namespace
