#include "core/State.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Error.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "shell/MainPanels.h"
#include "shell/IdleWatch.h"
#include "shell/frmMain.h"
#include "shell/frmStandBy.h"
#include "support/ConnectionCut.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "worklists/frmStatusPatientList.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

bool visible(const char *command)
{
    return ui::commands().isVisible(QStringLiteral("frmMain.") + QLatin1String(command));
}

void setVisible(const char *command, bool on)
{
    ui::commands().setVisible(QStringLiteral("frmMain.") + QLatin1String(command), on);
}

// The demo as its administrator meets it after a real start, the worklist opened from the main window.
class DbLostConnection : public DbSessionTest
{
protected:
    DbLostConnection()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
        staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
        ui::show(ui::form<frmMain>());
        QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    }
    ~DbLostConnection() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    frmMain &main() { return ui::form<frmMain>(); }
    frmStatusPatientList &worklist() { return ui::form<frmStatusPatientList>(); }

    // The diagnostic log's lines written since the last call.
    QStringList newLogLines()
    {
        const QString log = frame().diagnostics();
        const QStringList lines = log.mid(m_logSeen).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        m_logSeen = log.size();
        return lines;
    }

private:
    clsCurrentUser::Connector m_previous;
    qsizetype m_logSeen = 0;
};

// Every timer that reads the database, with the connection cut and brought back: the log says
// once which read met the lost connection and once that it is back, no message is shown, the
// ticks while it is away change nothing on screen, and the first tick after its return reads.
TEST_F(DbLostConnection, EachTimersReadIsLoggedOnceEachWayAndReadsAgainByItself)
{
    ASSERT_TRUE(worklist().isVisible());
    struct Case
    {
        const char *read;                     // the read's name in the log
        std::function<void()> forget;         // undoes what the read shows, so a read is seen
        std::function<void()> tick;
        std::function<bool()> shown;          // what a finished read shows
    };
    const Case cases[] = {
        {"The worklist's count of pending ward requests", [this] { worklist().cmdResultEntryPR->setVisible(false); },
         [this] { worklist().Timer1_Timer(); }, [this] { return worklist().cmdResultEntryPR->isVisibleTo(&worklist()); }},
        {"The main window's count of pending ward and package requests", [] { setVisible("cmdPendingReq", false); },
         [this] { main().tmrTimer_Timer(); }, [] { return visible("cmdPendingReq"); }},
        {"The main window's count of discharge notices", [this] { main().tmrMerlin->stop(); },
         [this] { main().tmrNotice_Timer(); }, [this] { return main().tmrMerlin->isActive(); }},
        {"The main window's read of today's appointments", [] { setVisible("cmdAppoint", false); },
         [this] { main().tmrAppointment_Timer(); }, [] { return visible("cmdAppoint"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.read);
        const QString read = QLatin1String(c.read);
        c.forget();
        c.tick();
        ASSERT_TRUE(c.shown()) << "the demo gives the read something to show";
        newLogLines();
        {
            ConnectionCut cut(database());
            c.forget();
            for (int tick = 0; tick < 5; ++tick)
                c.tick();
            EXPECT_FALSE(c.shown());
            const QStringList lost = newLogLines();
            ASSERT_EQ(lost.size(), 1) << lost.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(lost[0].contains(read + QLatin1String(" failed: the connection to the database was lost")))
                << lost[0].toStdString();
            EXPECT_FALSE(lost[0].contains(QLatin1String("The last action was not saved"))) << lost[0].toStdString();
            EXPECT_FALSE(lost[0].contains(QLatin1String("the user"))) << lost[0].toStdString();
        }
        c.tick();
        EXPECT_TRUE(c.shown());
        c.tick();
        const QStringList back = newLogLines();
        ASSERT_EQ(back.size(), 1) << back.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(back[0].contains(QLatin1String("The connection to the database is back: ") + read.at(0).toLower()
                                     + read.mid(1) + QLatin1String(" reads again.")))
            << back[0].toStdString();
        EXPECT_TRUE(frame().messages.shown().empty());
    }
    EXPECT_TRUE(main().tmrTimer->isActive());
    EXPECT_TRUE(main().tmrNotice->isActive());
    EXPECT_TRUE(worklist().Timer1->isActive());
}

// The server away for a while with the worklist open: its poll ticks every second and the main
// window's polls once, and the log holds two lines about it. Once it is back, F5 searches again
// and the poll reads again; nothing was shown on screen.
TEST_F(DbLostConnection, ServerAwayWithTheWorklistOpenLeavesTwoLinesAndTheWorklistGoesOn)
{
    frmStatusPatientList &w = worklist();
    ASSERT_TRUE(w.isVisible());
    ASSERT_GT(w.grdRequest->Rows(), 1);
    newLogLines();
    {
        ConnectionCut cut(database());
        for (int second = 0; second < 60; ++second)
            w.Timer1_Timer();
        main().tmrTimer_Timer();
        main().tmrNotice_Timer();
        main().tmrAppointment_Timer();
    }
    w.grdRequest->setRows(1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_GT(w.grdRequest->Rows(), 1);
    w.cmdResultEntryPR->setVisible(false);
    w.Timer1_Timer();
    EXPECT_TRUE(w.cmdResultEntryPR->isVisibleTo(&w));
    const QStringList lines = newLogLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("The worklist's count of pending ward requests failed")));
    EXPECT_TRUE(lines[1].contains(QLatin1String("The connection to the database is back")));
    EXPECT_TRUE(frame().messages.shown().empty());
}

// F5, a search the user asked for, with the server gone: the program's sentence for a read (not
// "not saved", not the driver's words, which go to the diagnostic log); once the server is back
// F5 lists the lines again.
TEST_F(DbLostConnection, ASearchWithTheServerGoneSaysItCannotBeReachedAndLogsTheDriversWords)
{
    frmStatusPatientList &w = worklist();
    ASSERT_TRUE(w.isVisible());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    newLogLines();
    {
        ConnectionCut cut(database());
        frame().messages.expect(db::Error::unreachableText());
        QTest::keyClick(&w, Qt::Key_F5);
        frame().messages.verify();
        ASSERT_EQ(frame().messages.shown().size(), 1u);
        const ui::Message &shown = frame().messages.shown().back();
        EXPECT_EQ(shown.text, "The database server cannot be reached. Nothing was changed; try again when it is back.");
        EXPECT_FALSE(shown.text.contains(QLatin1String("not saved")));
        const QString log = newLogLines().join(QLatin1Char('\n'));
        const qsizetype driver = log.indexOf(QLatin1String("Driver: "));
        ASSERT_GE(driver, 0) << log.toStdString();
        const QString words = log.mid(driver + 8).section(QLatin1Char('\n'), 0, 0).trimmed();
        EXPECT_FALSE(words.isEmpty());
        EXPECT_FALSE(shown.text.contains(words));
        // The search stopped cleanly: the window takes the next one.
        EXPECT_TRUE(w.cmdSearchPatients->isEnabled());
    }
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_GT(w.grdRequest->Rows(), 1);
    EXPECT_EQ(frame().messages.shown().size(), 1u);
}

// The lock screen while the server is away, reached by the idle log-off (which logs the user off
// all the same, logs it once, shows nothing and does not end the program) or by the lock command
// of a user still logged on: its "Login / Log Out" logs the user off, says once that nobody can
// log in now and stays, never ending the program; once the server is back the same click logs
// in, with the timers running again.
TEST_F(DbLostConnection, TheLockScreenWaitsWhileTheServerIsAwayAndLogsInOnceItIsBack)
{
    struct Case
    {
        const char *name;
        bool idle;   // the idle log-off shows the lock screen; otherwise the lock command
    };
    const Case cases[] = {{"the idle log-off", true}, {"the lock command", false}};
    frmMain &w = main();
    core::state().hospital.IdleLockMinutes = QStringLiteral("5");
    qint64 clock = 1000000;
    w.IdleInput->setClock([&clock] { return clock; });
    size_t messagesBefore = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newLogLines();
        std::optional<ConnectionCut> cut(std::in_place, database());
        frame().windows.onShow<frmStandBy>([&](frmStandBy &lock) {
            const clsCurrentUser &user = core::state().session.CurrentUser;
            EXPECT_FALSE(w.tmrIdle->isActive());
            const QStringList lines = newLogLines();
            if (c.idle) {
                EXPECT_FALSE(user.Connected);
                EXPECT_TRUE(user.employeecode.isEmpty());
                ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(lines[0].contains(
                    QLatin1String("The idle log-off logged the user off; the database cannot be reached")));
            } else {
                EXPECT_TRUE(user.Connected);
                EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_EQ(frame().messages.shown().size(), messagesBefore);

            for (int click = 0; click < 2; ++click) {
                frame().messages.expect(QStringLiteral("The database cannot be reached, so nobody can log in now."));
                QTest::mouseClick(lock.cmdChangeUser, Qt::LeftButton);
                frame().messages.verify();
                EXPECT_TRUE(lock.isVisible());
                EXPECT_FALSE(frame().quit.quitCalled());
                EXPECT_FALSE(user.Connected);
                EXPECT_TRUE(user.employeecode.isEmpty());
                EXPECT_FALSE(w.tmrIdle->isActive());
                EXPECT_FALSE(w.tmrTimer->isActive());
            }
            EXPECT_EQ(frame().messages.shown().size(), messagesBefore + 2);

            cut.reset();
            staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
            QTest::mouseClick(lock.cmdChangeUser, Qt::LeftButton);
        });
        if (c.idle) {
            clock += 301000;
            w.tmrIdle_Timer();
        } else
            w.mnuLock_Click();
        frame().windows.verify();
        EXPECT_FALSE(ui::isLoaded<frmStandBy>());
        EXPECT_FALSE(frame().quit.quitCalled());
        EXPECT_EQ(core::state().session.CurrentUser.employeecode, QStringLiteral("1001"));
        EXPECT_TRUE(core::state().session.CurrentUser.Connected);
        EXPECT_TRUE(w.tmrIdle->isActive());
        EXPECT_TRUE(w.tmrTimer->isActive());
        messagesBefore += 2;
        EXPECT_EQ(frame().messages.shown().size(), messagesBefore);
    }
    EXPECT_EQ(frame().windows.shown().count(QStringLiteral("frmStandBy")), 2);
}

} // namespace
