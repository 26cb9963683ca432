// A save runs once: the clerk presses Escape, Alt+S, Save again or the title bar's close while the
// save is still running (here: while the administrator's approval it asks for is on screen), and
// the request windows on the demo database (F4, F5, F6 and the charge account) write one entry,
// ask nothing about leaving it, and close.

#include "requests/assessment/frmAssess.h"

#include "lookups/frmPatientList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/windows/RequestRoads.h"
#include "support/windows/RecordingReportSink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

class DbSaveOnceRoad : public DbRequestRoads
{
protected:
    // The department asks for the administrator at every save; A1 approves.
    void askTheAdministrator()
    {
        staff::addEmployee(db(), QStringLiteral("A1"), QStringLiteral("adminpw"), QStringLiteral("IMG"));
        staff::grantRight(db(), QStringLiteral("A1"), QStringLiteral("A"));
    }
    // While the approval is on screen, the clerk presses what a hurried hand presses on the
    // window behind it: Escape, Alt+S, Save itself and the title bar's close; then A1 approves.
    static void approveAfterKeysOn(QDialog &window, QPushButton *save)
    {
        // Set as the save starts: the department's setup is read again as lines are typed.
        core::state().setup.SetupLoginID = true;
        frame().windows.onShow<frmDeptUserLogin>([&window, save](frmDeptUserLogin &login) {
            // Escape where no box takes it, so the window itself does.
            QTest::keyClick(&window, Qt::Key_Escape);
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_S, Qt::AltModifier);
            QTest::mouseClick(save, Qt::LeftButton);
            // The title bar's close reaches the window as the system's close of its own window.
            QCloseEvent titleBarClose;
            QCoreApplication::sendEvent(window.windowHandle(), &titleBarClose);
            EXPECT_TRUE(window.isVisible()) << "closed behind the approval";
            QTest::keyClicks(login.txtEmployeeCode, QStringLiteral("A1"));
            QTest::keyClicks(login.txtPassword, QStringLiteral("adminpw"));
            login.cmdOK->click();
        });
    }
protected:
    qint64 count(const QString &sql, const db::Params &params = {})
    {
        return db().query(sql, params).integer(0, "n");
    }
};

TEST_F(DbSaveOnceRoad, TheAssessmentIsWrittenOnceWhateverIsPressedWhileItSaves)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    askTheAdministrator();
    RecordingReportSink sink;
    const qint64 lastLine = count("SELECT COALESCE(MAX(ID), 0) AS n FROM billing.tbCashAssessment");
    for (QPushButton *frmAssess::*command : {&frmAssess::cmdSave, &frmAssess::cmdPrint}) {
        SCOPED_TRACE(command == &frmAssess::cmdSave ? "Save" : "Save/Print");
        const qint64 before = count("SELECT COUNT(*) AS n FROM billing.tbCashAssessment");
        assessment(QStringLiteral("XR005"), [&](QDialog &w, QPushButton *save, QPushButton *savePrint) {
            QPushButton *pressed = command == &frmAssess::cmdSave ? save : savePrint;
            approveAfterKeysOn(w, pressed);
            press(pressed);
            frame().windows.verify();
            EXPECT_FALSE(w.isVisible());
        });
        // No "Abandon current entry?" was asked: the scripted messages take none.
        frame().messages.verify();
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM billing.tbCashAssessment"), before + 1);
    }
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RefNum) AS n FROM billing.tbCashAssessment WHERE ID > :last",
                    {{":last", lastLine}}),
              2);
}

// F4, F5 and the charge account, each with its patient and one exam line typed, saved by Save
// and by Save&Print: whatever is pressed while the approval is on screen, the save writes the
// exam once, asks nothing about leaving and closes the window (the charge account after saying
// so, over its patient list).
TEST_F(DbSaveOnceRoad, EachChargeRequestIsChargedOnceWhateverIsPressedWhileItSaves)
{
    struct Window
    {
        const char *name;
        void (DbSaveOnceRoad::*open)(const QString &, const Road &, const First &);
        const char *idNum;
        const char *said;   // the message the save ends with, or none
    };
    const Window windows[] = {
        {"in-patient (F4)", &DbSaveOnceRoad::inPatient, "2400501", nullptr},
        {"out-patient (F5)", &DbSaveOnceRoad::outPatient, "24601OP", nullptr},
        {"charge account", &DbSaveOnceRoad::chargeAccount, "24702OP", "Requests have been saved."},
    };
    // Each command with an exam of its own that none of the patients had before: an exam charged
    // before is warned about as it is typed.
    struct Command
    {
        const char *name;
        bool andPrint;
        const char *exam;
    };
    const Command commands[] = {{"Save", false, "XR002"}, {"Save&Print", true, "XR004"}};
    const QString charged =
        QStringLiteral("SELECT COUNT(*) AS n FROM billing.tbPatientCharges WHERE IDNum = :id AND ItemID = :item");
    const QString requested =
        QStringLiteral("SELECT COUNT(*) AS n FROM radiology.tbXRRequest WHERE IDNum = :id AND ItemID = :item");
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    askTheAdministrator();
    RecordingReportSink sink;
    for (const Window &window : windows) {
        for (const Command &command : commands) {
            SCOPED_TRACE(std::string(window.name) + ", " + command.name);
            const db::Params exam{{":id", QString::fromLatin1(window.idNum)},
                                  {":item", QString::fromLatin1(command.exam)}};
            const qint64 chargedBefore = count(charged, exam);
            const qint64 requestedBefore = count(requested, exam);
            const qsizetype printedBefore = sink.calls.size();
            (this->*window.open)(QString::fromLatin1(command.exam), [&](QDialog &w, QPushButton *save, QPushButton *savePrint) {
                QPushButton *pressed = command.andPrint ? savePrint : save;
                approveAfterKeysOn(w, pressed);
                if (window.said)
                    frame().messages.expect(QString::fromLatin1(window.said));
                press(pressed);
                frame().windows.verify();
                EXPECT_FALSE(w.isVisible());
            }, {});
            // Nothing else was said, no "Abandon current entry?" asked: the scripted messages take none.
            frame().messages.verify();
            EXPECT_EQ(count(charged, exam), chargedBefore + 1);
            EXPECT_EQ(count(requested, exam), requestedBefore + 1);
            // Save&Print prints its documents, Save none.
            EXPECT_EQ(sink.calls.size() > printedBefore, command.andPrint)
                << sink.calls.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// F4, F5 and the charge account, an exam line typed: its department cell typed over ("C2") and
// Save pressed without Enter. The save ends the cell as its Enter does: the exam is not there,
// "Invalid Code", the line as it was, and the save stops; Save again charges the exam under its
// own department, and the window closes.
TEST_F(DbSaveOnceRoad, ADepartmentTypedOverWithoutEnterIsEnteredBeforeTheSave)
{
    struct Window
    {
        const char *name;
        void (DbSaveOnceRoad::*open)(const QString &, const Road &, const First &);
        const char *idNum;
        const char *said;   // the message the save ends with, or none
    };
    const Window windows[] = {
        {"in-patient (F4)", &DbSaveOnceRoad::inPatient, "2400501", nullptr},
        {"out-patient (F5)", &DbSaveOnceRoad::outPatient, "24601OP", nullptr},
        {"charge account", &DbSaveOnceRoad::chargeAccount, "24702OP", "Requests have been saved."},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name);
        const db::Params exam{{":id", QString::fromLatin1(window.idNum)}, {":item", QStringLiteral("XR002")}};
        const QString charged = QStringLiteral("SELECT COUNT(*) AS n FROM billing.tbPatientCharges "
                                               "WHERE IDNum = :id AND ItemID = :item AND RevenueID = 'XR'");
        const qint64 before = count(charged, exam);
        (this->*window.open)(QStringLiteral("XR002"), [&](QDialog &w, QPushButton *save, QPushButton *) {
            FlexGrid *grid = nullptr;
            for (FlexGrid *g : w.findChildren<FlexGrid *>())
                if (g->TextMatrix(0, 1) == QLatin1String("Department") && g->TextMatrix(1, 2) == QLatin1String("XR002"))
                    grid = g;
            ASSERT_NE(grid, nullptr);
            clickCell(*grid, 1, 1);
            ASSERT_NE(qobject_cast<FlexGridEditor *>(QApplication::focusWidget()), nullptr) << focusName();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C2"));
            ASSERT_EQ(grid->TextMatrix(1, 1), "C2");
            frame().messages.expect(QStringLiteral("Invalid Code"));
            press(save);
            frame().messages.verify();
            ASSERT_TRUE(w.isVisible()) << "the save stops at the refused department";
            EXPECT_EQ(grid->TextMatrix(1, 1), "XR") << rowsShown(*grid);
            if (window.said)
                frame().messages.expect(QString::fromLatin1(window.said));
            press(save);
            frame().messages.verify();
            EXPECT_FALSE(w.isVisible()) << rowsShown(*grid);
        }, {});
        EXPECT_EQ(count(charged, exam), before + 1);
    }
}

} // namespace
