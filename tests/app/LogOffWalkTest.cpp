// A log-off, by each of its roads (the main window's Log Off, the lock screen's "Login / Log Out",
// the idle log-off), ends the windows of the log-in before the next log-in shows: the windows the
// main window's commands open and leave open, and a result window with text typed in it, on the
// demo. Where the user asked, each window closes as its own Close does; where nobody asked (the
// idle log-off), the windows wait out of view for the same user, and another user's log-in closes
// them with the typed text kept for its writer.

#include "platform/components/frmUserLogin.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"
#include "results/entry/KeptResultText.h"
#include "results/entry/frmResultEntry.h"
#include "shell/IdleWatch.h"
#include "shell/MainPanels.h"
#include "shell/frmStandBy.h"
#include "platform/settings/UserSettings.h"
#include "support/AsksOnClose.h"
#include "support/OwnerOnly.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/windows/WorklistLineOpening.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

using maincommands::className;

const QString Line = QStringLiteral("XR-240001");
const QString Typed = QStringLiteral("NO ACUTE FINDINGS TYPED BY 1001");

enum class Road { LogOff, LockScreen, Idle };
const char *named(Road road)
{
    switch (road) {
    case Road::LogOff: return "Log Off (Alt+O)";
    case Road::LockScreen: return "the lock screen's Login / Log Out";
    case Road::Idle: return "the idle log-off";
    }
    return "";
}

struct User
{
    QString code;
    QString password;
};
const User Admin{QStringLiteral("1001"), QStringLiteral("admin123")};
const User Clerk{QStringLiteral("1002"), QStringLiteral("clerk123")};

// The program's windows in view besides the main window (and `besides`), by class.
QStringList windowsInView(const QWidget *besides = nullptr)
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != besides && !qobject_cast<frmMain *>(w))
            names << className(*w);
    names.sort();
    return names;
}

class DbLogOffWalk : public DbDemoProgram
{
protected:
    frmMain &main() { return ui::form<frmMain>(); }

    // The line opened from the worklist, and the text typed at the end of its result.
    QPointer<frmResultEntry> openLineAndType(const QString &text)
    {
        const QPointer<frmResultEntry> result = openLineFromTheWorklist(Line);
        if (!result) {
            ADD_FAILURE() << "no result window for " << Line.toStdString();
            return nullptr;
        }
        if (!text.isEmpty()) {
            result->txtInterpretation->moveCursor(QTextCursor::End);
            QTest::keyClicks(result->txtInterpretation, QLatin1Char(' ') + text);
        }
        return result;
    }

    // Every command of the main window run, as a user opens its window and leaves it: the
    // windows it shows beside the main window stay open, those it holds the program in are
    // closed at once (a password asked first is given).
    void openEveryWindowAndLeaveIt()
    {
        frame().windows.closeUnexpected(true);
        frame().messages.answerUnexpected(true);
        maincommands::forEachCommand(main(), [](const maincommands::Command &command) {
            SCOPED_TRACE(command.name.toStdString());
            command.run();
            return false;
        });
        frame().windows.closeUnexpected(false);
        frame().messages.answerUnexpected(false);
    }

    QString mark()
    {
        return db().query("SELECT COALESCE(isResultOngoing, '') AS m FROM radiology.tbXRRequest WHERE RequestNum = :r",
                          {{":r", Line}})
            .text(0, "m");
    }

    // The log-in dialog answered as `user`; the windows in view as it shows are noted.
    void logInAs(const User &user, QStringList *inView = nullptr)
    {
        frame().windows.onShow<frmUserLogin>([user, inView](frmUserLogin &dialog) {
            if (inView)
                *inView = windowsInView(&dialog);
            QTest::keyClicks(dialog.txtEmployeeCode, user.code);
            QTest::keyClicks(dialog.txtPassword, user.password);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            if (dialog.isVisible())
                QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        });
    }

    // The road taken, and `next` logging in; the windows in view as the lock screen and the
    // log-in dialog showed.
    void logOffBy(Road road, const User &next, QStringList *atLogIn = nullptr, QStringList *atLock = nullptr)
    {
        logInAs(next, atLogIn);
        const qsizetype logIns = frame().windows.shown().count(QStringLiteral("frmUserLogin"));
        switch (road) {
        case Road::LogOff:
            ASSERT_NO_FATAL_FAILURE(activate(main()));
            QTest::keyClick(&main(), Qt::Key_O, Qt::AltModifier);
            for (int i = 0; i < 100 && frame().windows.shown().count(QStringLiteral("frmUserLogin")) == logIns; ++i)
                QTest::qWait(10);
            break;
        case Road::LockScreen:
            frame().windows.onShow<frmStandBy>([atLock](frmStandBy &lock) {
                if (atLock)
                    *atLock = windowsInView(&lock);
                QTest::mouseClick(lock.cmdChangeUser, Qt::LeftButton);
            });
            main().mnuLock->trigger();
            break;
        case Road::Idle:
            idleFor(61);
            break;
        }
        frame().windows.verify();
    }

    // The workstation left alone past the hospital's idle limit of a minute.
    void idleFor(int seconds)
    {
        core::state().hospital.IdleLockMinutes = QStringLiteral("1");
        main().IdleInput->setClock([this] { return m_clock; });
        m_clock += qint64(seconds) * 1000;
        main().tmrIdle_Timer();
    }

    bool keptFor1001() { return results::kept::find(Admin.code, QStringLiteral("XR"), Line).has_value(); }

private:
    qint64 m_clock = 1000000;
};

} // namespace

// Each road, with the windows the main window's commands leave open and a result window with
// text typed: nothing of 1001 is in view as the log-in shows (nor under the lock screen), none of
// his windows is there for 1002, and the line carries no mark of his. Only where nobody asked is
// the text kept for him.
TEST_F(DbLogOffWalk, EveryRoadEndsTheWindowsOfTheLogInBeforeTheNextLogIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    for (const Road road : {Road::LogOff, Road::LockScreen, Road::Idle}) {
        SCOPED_TRACE(named(road));
        openEveryWindowAndLeaveIt();
        const QStringList leftOpen = windowsInView();
        EXPECT_TRUE(leftOpen.contains(QStringLiteral("frmStatusPatientList"))) << leftOpen.join(' ').toStdString();
        const QPointer<frmResultEntry> result = openLineAndType(Typed);
        ASSERT_TRUE(result);
        ASSERT_EQ(mark(), Admin.code);
        std::vector<QPointer<QWidget>> his;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<frmMain *>(w))
                his.emplace_back(w);

        QStringList atLogIn{QStringLiteral("(the log-in never showed)")};
        QStringList atLock;
        ASSERT_NO_FATAL_FAILURE(logOffBy(road, Clerk, &atLogIn, &atLock));
        EXPECT_EQ(atLogIn.join(' '), "");
        EXPECT_EQ(atLock.join(' '), "");
        EXPECT_EQ(core::state().session.CurrentUser.employeecode, Clerk.code);
        EXPECT_EQ(windowsInView().join(' '), "");
        for (const QPointer<QWidget> &w : his)
            EXPECT_TRUE(!w || !w->isVisible()) << className(*w).toStdString();
        EXPECT_EQ(mark(), "");
        EXPECT_EQ(keptFor1001(), road != Road::LogOff);
        results::kept::forget(Admin.code, QStringLiteral("XR"), Line);
        EXPECT_FALSE(frame().quit.quitCalled());

        ASSERT_NO_FATAL_FAILURE(logOffAndLogIn());
        ASSERT_EQ(core::state().session.CurrentUser.employeecode, Admin.code);
    }
}

// The idle log-off with the result window open, in CT after a switch: 1001 logging in again
// finds every window as he left it, the text in the result, the line still his and the
// department he left; nothing of his work is kept aside any more.
TEST_F(DbLogOffWalk, TheSameUserAfterAnIdleLogOffFindsHisWindowsAsHeLeftThem)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const QPointer<frmResultEntry> result = openLineAndType(Typed);
    ASSERT_TRUE(result);
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    const QStringList before = windowsInView();
    QStringList atLogIn;
    ASSERT_NO_FATAL_FAILURE(logOffBy(Road::Idle, Admin, &atLogIn));
    EXPECT_EQ(atLogIn.join(' '), "");
    EXPECT_EQ(windowsInView(), before);
    ASSERT_TRUE(result && result->isVisible());
    EXPECT_TRUE(result->txtInterpretation->Text().contains(Typed));
    EXPECT_EQ(mark(), Admin.code);
    EXPECT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("CT"));
    EXPECT_FALSE(keptFor1001());
}

// The idle log-off, 1002 logging in (the result window closes, the line is given back), then
// 1001 again: opening the line offers his text back; taken, it is in the result, and offered once.
TEST_F(DbLogOffWalk, ATextTheIdleLogOffTookIsOfferedBackToItsWriter)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_TRUE(openLineAndType(Typed));
    ASSERT_NO_FATAL_FAILURE(logOffBy(Road::Idle, Clerk));
    EXPECT_EQ(windowsInView().join(' '), "");
    EXPECT_EQ(mark(), "");
    ASSERT_NO_FATAL_FAILURE(logOffAndLogIn());

    frame().messages.expect(QStringLiteral("not saved when you were logged off"), ui::Answer::Yes);
    const QPointer<frmResultEntry> again = openLineAndType({});
    frame().messages.verify();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->txtInterpretation->Text().contains(Typed)) << again->txtInterpretation->Text().toStdString();
    EXPECT_FALSE(keptFor1001());
    again->close();
    // Not offered a second time.
    const QPointer<frmResultEntry> third = openLineAndType({});
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->txtInterpretation->Text().contains(Typed));
}

// A text put back is the window's own again: the copy kept for it goes, and a later log-off that
// keeps the text again keeps the window's text as it is then, at that time.
TEST_F(DbLogOffWalk, ATextPutBackIsKeptAgainAsTheWindowHoldsItThen)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_TRUE(openLineAndType(Typed));
    ASSERT_NO_FATAL_FAILURE(logOffBy(Road::Idle, Clerk));
    ASSERT_NO_FATAL_FAILURE(logOffAndLogIn());
    const std::optional<results::kept::KeptText> first = results::kept::find(Admin.code, QStringLiteral("XR"), Line);
    ASSERT_TRUE(first);

    const QString added = QStringLiteral("FOLLOW-UP ADVISED");
    frame().messages.expect(QStringLiteral("not saved when you were logged off"), ui::Answer::Yes);
    ASSERT_TRUE(openLineAndType(added));
    frame().messages.verify();
    EXPECT_FALSE(keptFor1001());

    QTest::qWait(20);
    ASSERT_NO_FATAL_FAILURE(logOffBy(Road::LockScreen, Clerk));
    const std::optional<results::kept::KeptText> again = results::kept::find(Admin.code, QStringLiteral("XR"), Line);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->rtf.contains(added)) << again->rtf.toStdString();
    EXPECT_GT(again->keptAt, first->keptAt);
}

// What the program writes for its users holds patients: under an umask that would open every
// file to everyone, every window the main window opens opened and left, a result typed and the
// idle log-off keeping it for its writer while another user logs in, nothing in the users'
// folders (the settings, the kept text, the diagnostic log) is open to another account.
TEST_F(DbLogOffWalk, NothingTheProgramKeepsForItsUsersIsOpenToAnotherAccount)
{
    const Umask umask(0);
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    openEveryWindowAndLeaveIt();
    ASSERT_TRUE(openLineAndType(Typed));
    ASSERT_NO_FATAL_FAILURE(logOffBy(Road::Idle, Clerk));
    ASSERT_TRUE(keptFor1001());
    const QString kept = settings::directory() + QStringLiteral("/Kept results/1001/XR XR-240001.rtf");
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_EQ(modeOf(kept), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(kept).absolutePath()), mode_t(0700));
    EXPECT_EQ(openToOthers(frame().dir.path()).join('\n').toStdString(), "");
}

namespace {

// A window beside the main window whose Close asks, as a window holding unsaved work does.
using AsksOnCloseDialog = AsksOnClose<QDialog>;

} // namespace

// Where the user asked for the log-off, a window whose Close asks, asks: No keeps him logged in
// with the window open (and the lock screen up); Yes logs him off.
TEST_F(DbLogOffWalk, AWindowWhoseCloseAsksKeepsTheUserLoggedInOnNo)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    AsksOnCloseDialog window;
    for (const Road road : {Road::LogOff, Road::LockScreen}) {
        SCOPED_TRACE(named(road));
        window.asked = 0;
        ui::show(window);
        const qsizetype logIns = frame().windows.shown().count(QStringLiteral("frmUserLogin"));
        frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::No);
        if (road == Road::LogOff) {
            ASSERT_NO_FATAL_FAILURE(activate(main()));
            QTest::keyClick(&main(), Qt::Key_O, Qt::AltModifier);
            for (int i = 0; i < 100 && window.asked == 0; ++i)
                QTest::qWait(10);
        } else {
            frame().windows.onShow<frmStandBy>([&window](frmStandBy &lock) {
                EXPECT_FALSE(window.isVisible());
                QTest::mouseClick(lock.cmdChangeUser, Qt::LeftButton);
                // Still locked, the window still out of view.
                EXPECT_TRUE(lock.isVisible());
                EXPECT_FALSE(window.isVisible());
                EXPECT_TRUE(core::state().session.CurrentUser.Connected);
                staff::logInWith(Admin.code, Admin.password);
                QTest::mouseClick(lock.cmdChangeUser, Qt::LeftButton);
            });
            frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            main().mnuLock->trigger();
        }
        frame().messages.verify();
        frame().windows.verify();
        if (road == Road::LogOff) {
            EXPECT_EQ(window.asked, 1);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(frame().windows.shown().count(QStringLiteral("frmUserLogin")), logIns);
            EXPECT_EQ(core::state().session.CurrentUser.employeecode, Admin.code);
            EXPECT_TRUE(core::state().session.CurrentUser.Connected);
            frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            ASSERT_NO_FATAL_FAILURE(logOffAndLogIn());
            frame().messages.verify();
        }
        EXPECT_EQ(window.asked, 2);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(frame().windows.shown().count(QStringLiteral("frmUserLogin")), logIns + 1);
    }
}

namespace {

// Runs the window a command opens through `inside` while it is shown, whether it holds the
// program (modal) or not; the log-in dialog and the password gates go to the test's windows.
class WindowsOfCommands final : public ui::WindowRunner
{
public:
    WindowsOfCommands() : m_previous(ui::setWindowRunner(this)) {}
    ~WindowsOfCommands() override { ui::setWindowRunner(m_previous); }
    WindowsOfCommands(const WindowsOfCommands &) = delete;
    WindowsOfCommands &operator=(const WindowsOfCommands &) = delete;

    std::function<void(QWidget &)> inside;
    QStringList driven;

    int runModal(QWidget &window) override
    {
        // The log-in of a log-off; a command's own log-in (a gate's) is driven as its window.
        if (className(window) == QLatin1String("frmUserLogin") && !inside)
            return m_previous->runModal(window);
        auto *dialog = qobject_cast<QDialog *>(&window);
        if (dialog)
            dialog->setResult(QDialog::Rejected);
        window.show();
        if (!maincommands::passGate(window))
            drive(window);
        if (window.isVisible())
            window.close();
        if (dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
        return dialog ? dialog->result() : int(QDialog::Rejected);
    }
    void showModeless(QWidget &window) override
    {
        window.show();
        drive(window);
        if (window.isVisible())
            window.close();
    }

private:
    void drive(QWidget &window)
    {
        if (!inside)
            return;
        driven << className(window);
        std::exchange(inside, {})(window);
    }

    ui::WindowRunner *m_previous;
};

} // namespace

// The idle log-off while each window the main window's commands open is up, modal or not: 1001
// logging in again finds the window as he left it, its opener still waiting; 1002's log-in closes
// it, and nothing of 1001 is in view as his log-in shows.
TEST_F(DbLogOffWalk, TheIdleLogOffSetsEveryWindowAsideForItsUserAndClosesItForAnother)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    frame().messages.answerUnexpected(true);
    WindowsOfCommands windows;
    QStringList report;
    maincommands::forEachCommand(main(), [&](const maincommands::Command &command) {
        SCOPED_TRACE(command.name.toStdString());
        bool opened = false;
        windows.inside = [&](QWidget &window) {
            opened = true;
            const QPointer<QWidget> alive(&window);
            if (qobject_cast<frmUserLogin *>(&window)) {
                // A gate's log-in is cancelled; the log-off's own comes at the next tick.
                idleFor(61);
                EXPECT_FALSE(alive && alive->isVisible());
                EXPECT_EQ(core::state().session.CurrentUser.employeecode, Admin.code);
                main().IdleInput->restart();
                report << className(window);
                return;
            }
            QStringList atLogIn;
            logOffBy(Road::Idle, Admin, &atLogIn);
            EXPECT_EQ(atLogIn.join(' '), "");
            if (qobject_cast<frmStandBy *>(&window)) {
                // The lock screen goes: the log-in unlocked.
                EXPECT_FALSE(alive && alive->isVisible());
                return;
            }
            EXPECT_TRUE(alive && alive->isVisible()) << className(window).toStdString() << " did not come back";
            if (!alive)
                return;
            logOffBy(Road::Idle, Clerk, &atLogIn);
            EXPECT_EQ(atLogIn.join(' '), "");
            EXPECT_TRUE(!alive || !alive->isVisible()) << className(window).toStdString() << " stayed for 1002";
            EXPECT_EQ(windowsInView().join(' '), "");
            report << className(window);
        };
        command.run();
        windows.inside = {};
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<frmMain *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (core::state().session.CurrentUser.employeecode != Admin.code)
            logOffAndLogIn();
        return opened;
    });
    frame().messages.answerUnexpected(false);
    EXPECT_GT(report.size(), 20) << report.join(' ').toStdString();
    EXPECT_FALSE(frame().quit.quitCalled());
}
