#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/ui/RichTextBox.h"
#include "security/frmDeletePassword.h"
#include "support/ConnectionCut.h"
#include "support/RowsInPlace.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The commands of the result window that store its result, as a clerk reaches them: the key
// where the window has one, else the button.
struct SaveCommand
{
    const char *name;
    std::function<QPushButton *(frmResultEntry &)> button;
    Qt::Key key;
};

const SaveCommand SaveCommands[] = {
    {"Draft", [](frmResultEntry &w) { return w.cmdSave; }, Qt::Key_F5},
    {"Draft & Print", [](frmResultEntry &w) { return w.cmdPrint; }, Qt::Key_F6},
    {"Verify", [](frmResultEntry &w) { return w.cmdSaveVerify; }, Qt::Key_F3},
    {"Verify & Print", [](frmResultEntry &w) { return w.cmdPrintVerify; }, Qt::Key_F4},
    {"Direct Print/Verify", [](frmResultEntry &w) { return w.cmdDirectPrintVerify; }, Qt::Key_F2},
};

class DbResultCommandGate : public DbResultWindow
{
protected:
    // X-ray with "result updated only by a radiologist" on and verification lists in force; the
    // administrator 1001 at the desk: every right, a list naming every department, no doctor
    // record.
    void inquiryOnlyAdministrator()
    {
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ResultUpdateOnlyByRadiologist = '1', VerifyByPassword = '1', "
                         "VerifyByFingerPrint = '0' WHERE Department = 'XR'");
        core::State &s = core::state();
        s.ris.RisVerifyRights = true;
        s.session.UserEmployeeCode = s.session.CurrentUser.employeecode = QStringLiteral("1001");
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1001"}, {"Remarks", ""}});
    }

    struct Stored
    {
        int results = 0;
        QString status;
        bool operator==(const Stored &) const = default;
    };
    Stored stored(const char *request)
    {
        return {int(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadiologyResults WHERE RequestNum = :request",
                           {{":request", request}})
                    .integer(0, "n")),
                db().query("SELECT COALESCE(Status, '') AS Status FROM radiology.tbXRRequest WHERE RequestNum = :request",
                           {{":request", request}})
                    .text(0, "Status")};
    }

    // The diagnostic log's lines written since the last call.
    QStringList newLogLines()
    {
        const QString log = frame().diagnostics();
        const QStringList lines = log.mid(m_logSeen).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        m_logSeen = log.size();
        return lines;
    }

private:
    qsizetype m_logSeen = 0;
};

// A user the inquiry-only rule refuses is refused by every save, though his verification list
// enables them after it: the window opens with every save off and the text locked, and a save
// that reaches its command all the same (a key, a click) is refused with why, storing nothing.
TEST_F(DbResultCommandGate, InquiryOnlyRefusesEverySaveWhateverEnablesIt)
{
    inquiryOnlyAdministrator();
    const Stored before = stored("XR-240001");
    for (const SaveCommand &c : SaveCommands) {
        SCOPED_TRACE(c.name);
        const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->windowTitle().endsWith(" -- INQUIRY ONLY")) << w->windowTitle().toStdString();
        EXPECT_TRUE(w->txtInterpretation->Locked());
        for (const SaveCommand &other : SaveCommands)
            EXPECT_FALSE(other.button(*w)->isEnabled()) << other.name;
        // The key of a disabled command does nothing; the command itself, reached by another way,
        // is refused.
        type(*w, "Typed by the clerk.");
        const size_t shownBefore = frame().messages.shown().size();
        QTest::keyClick(w->txtInterpretation, c.key);
        EXPECT_EQ(frame().messages.shown().size(), shownBefore);
        c.button(*w)->setEnabled(true);
        frame().messages.expect("this window is for inquiry only.\n\nNothing was saved.");
        QTest::keyClick(w->txtInterpretation, c.key);
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(stored("XR-240001"), before);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->txtInterpretation->Text().contains("Typed by the clerk."));
        w->close();
    }
}

// A save that meets the server gone, whether before its transaction (its first read) or after
// the password was given: one message in the save's words, that the result was not saved and
// the text stays, with no statement in it; one line in the diagnostic log with the statement or
// the driver's words; the text still in the window. A read meeting it says nothing was changed.
TEST_F(DbResultCommandGate, AFailureIsOneMessageInTheActionsWordsAndOneLogLine)
{
    const QString notSaved = QStringLiteral("The result was not saved. Your text is still in this window.");
    const struct
    {
        const char *name;
        Qt::Key key;
        bool cutDuringPassword;   // else before the key
        QString told;
    } cases[] = {
        {"Draft, server gone before", Qt::Key_F5, false, notSaved},
        {"Draft & Print, server gone before", Qt::Key_F6, false, notSaved},
        {"Verify, server gone before", Qt::Key_F3, false, notSaved},
        {"Verify, server gone while the password is asked", Qt::Key_F3, true, notSaved},
        {"Verify & Print, server gone while the password is asked", Qt::Key_F4, true, notSaved},
    };
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET VerifyByPassword = '1', VerifyByFingerPrint = '0' "
                     "WHERE Department = 'XR'");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Stored before = stored("XR-240006");
        const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
        ASSERT_TRUE(w);
        w->department.setup.SetupResultFormatted = false;
        type(*w, "Typed while the server was away.");
        newLogLines();
        std::unique_ptr<ConnectionCut> cut;
        // After the password was taken: the server goes between the confirmation and the save.
        if (c.cutDuringPassword)
            frame().windows.onShow<frmDeletePassword>([&](frmDeletePassword &d) {
                d.txtUserID->setText("1003");
                QTest::keyClicks(d.txtPassword, "radio123");
                QTest::keyClick(d.txtPassword, Qt::Key_Return);
                cut = std::make_unique<ConnectionCut>(database());
            });
        else
            cut = std::make_unique<ConnectionCut>(database());
        const size_t shownBefore = frame().messages.shown().size();
        frame().messages.expect(c.told);
        QTest::keyClick(w->txtInterpretation, c.key);
        frame().messages.verify();
        frame().windows.verify();
        ASSERT_EQ(frame().messages.shown().size(), shownBefore + 1);
        const QString shown = frame().messages.shown().back().text;
        EXPECT_TRUE(shown.startsWith("The connection to the database server was lost.")) << shown.toStdString();
        for (const char *statementWord : {"Statement", "SELECT", "INSERT", "UPDATE"})
            EXPECT_FALSE(shown.contains(statementWord)) << shown.toStdString();
        const QStringList lines = newLogLines();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.front().contains("frmResultEntry")) << lines.front().toStdString();
        EXPECT_TRUE(lines.front().contains("Database error (connection lost).")) << lines.front().toStdString();
        cut.reset();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->txtInterpretation->Text().contains("Typed while the server was away."));
        EXPECT_EQ(stored("XR-240006"), before);
        w->close();
    }

    // A read: the department's normal templates.
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    newLogLines();
    {
        ConnectionCut cut(database());
        const size_t shownBefore = frame().messages.shown().size();
        frame().messages.expect("Nothing was changed");
        w->ShowNormalTemplates();
        frame().messages.verify();
        ASSERT_EQ(frame().messages.shown().size(), shownBefore + 1);
        EXPECT_FALSE(frame().messages.shown().back().text.contains("Statement"));
        EXPECT_EQ(newLogLines().size(), 1);
    }
    w->close();
}

} // namespace
