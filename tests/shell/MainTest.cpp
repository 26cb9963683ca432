/*
 * Runs the program's start-up function on a lock file in a temporary folder and checks its return
 * value, the windows and messages it brought up, and the shared state it left. A first test holds
 * the lock itself, so the start is refused. The others run on a test database through a fixture
 * that supplies the log-in's connection and afterwards clears the windows and the state. The
 * log-in is scripted before the start is called, because the dialog opens and closes inside that
 * call.
 */
#include "core/SiteLines.h"
#include "core/State.h"
#include "database/Database.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmUserLogin.h"
#include "platform/ui/CommandRegistry.h"
#include "shell/Main.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>

namespace {

TEST(ProgramStart, ASecondCopyIsRefusedWithoutShowingAWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("imaging.lock"));
    QLockFile running(path);
    // A wait of 0 makes tryLock answer at once. The lock belongs to this process, which is alive,
    // so the second QLockFile on the same path cannot treat it as stale.
    ASSERT_TRUE(running.tryLock(0));

    QLockFile second(path);
    frame().messages.expect(
        QStringLiteral("Another instance of an application is already running.\nCheck on machine's application list."));
    EXPECT_FALSE(shell::Main(second));
    const ui::Message &shown = frame().messages.shown().back();
    EXPECT_EQ(shown.title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    EXPECT_EQ(shown.icon(), ui::Information);
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    EXPECT_FALSE(ui::isLoaded<frmMain>());
    // The refusal is told by the return value alone: no quit is asked for. A cancelled log-in also
    // returns false, but there quitCalled() is true.
    EXPECT_FALSE(frame().quit.quitCalled());
}

// The start-up of the program as main runs it, on a database of the test's own.
class DbProgramStart : public DbTest
{
protected:
    DbProgramStart()
    {
        // Log-ins made during the test open a new connection with this database's settings.
        // setConnector returns the connector it replaces, which the destructor puts back.
        m_previous = clsCurrentUser::setConnector([this] { return database::open(database().settings()); });
    }
    ~DbProgramStart() override
    {
        // The windows go first, while the state and the database they were opened on still exist.
        // The connector's lambda holds this fixture's pointer, so it has to be replaced before the
        // fixture is gone.
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }
    QString lockPath() const { return m_dir.filePath(QStringLiteral("imaging.lock")); }

private:
    QTemporaryDir m_dir;
    clsCurrentUser::Connector m_previous;
};

// A copy that crashed left its lock behind; the next start runs.
TEST_F(DbProgramStart, ALockLeftByACrashedCopyIsTakenOver)
{
    // The left-over lock is a real QLockFile's content with only the process number changed, so
    // its other lines still name this program and this machine.
    QByteArray contents;
    {
        // The probe removes its lock file when the block ends, so the content must be read inside
        // it.
        QLockFile probe(lockPath());
        ASSERT_TRUE(probe.tryLock(0));
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    // A process that has run and been waited for gives a number that belonged to a real process
    // and is now free. The number is read before waitForFinished, since processId() is 0 once the
    // process has ended.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The first line holds the process number: "4711\nname\nhost\n" becomes "5000\nname\nhost\n"
    // when the ended process was 5000.
    contents.replace(0, contents.indexOf('\n'), QByteArray::number(deadPid));
    QFile left(lockPath());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(contents);
    left.close();

    QLockFile lock(lockPath());
    staff::cancelLogIn();
    EXPECT_FALSE(shell::Main(lock));   // ran, and the cancelled log-in ended it
    // The false above could also mean a refusal; the held lock shows that the stale one was taken
    // over.
    EXPECT_TRUE(lock.isLocked());
    EXPECT_TRUE(frame().quit.quitCalled());
}

// The demo hospital as a new user meets it: the README's administrator logs in.
TEST_F(DbProgramStart, TheDemoAdministratorLogsInToTheDemoHospital)
{
    database::createDemo(db());
    QLockFile lock(lockPath());
    staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
    ASSERT_TRUE(shell::Main(lock));

    // A reference to the live state, not a snapshot: after the log-off below it shows the
    // radiologist's session.
    const core::State &s = core::state();
    EXPECT_TRUE(ui::isLoaded<frmMain>());
    EXPECT_EQ(s.session.CurrentUser.employeecode, QStringLiteral("1001"));
    EXPECT_EQ(s.department.CurrentRevenueID, QStringLiteral("XR"));
    for (const char *revenue : {"XR", "CT", "US", "RI", "MM", "WH", "NU"})
        EXPECT_TRUE(std::find(s.department.UserRevenueIDs.begin(), s.department.UserRevenueIDs.end(),
                              QString::fromLatin1(revenue)) != s.department.UserRevenueIDs.end())
            << revenue;
    // Slots count from 1, so index 0 is left out. Each slot's request, result and history table
    // has to be a name that checkedTable accepts without throwing.
    for (int slot = 1; slot <= 7; ++slot) {
        const QString request = s.department.UserRequestTableNames[std::size_t(slot)];
        EXPECT_NO_THROW(db().checkedTable(QStringLiteral("radiology.") + request)) << request.toStdString();
        EXPECT_NO_THROW(db().checkedTable(QStringLiteral("radiology.") + s.department.UserResultTableNames[std::size_t(slot)]));
        EXPECT_NO_THROW(db().checkedTable(QStringLiteral("radiology.") + s.department.UserHistoryTableNames[std::size_t(slot)]));
    }
    EXPECT_TRUE(s.session.CurrentUser.CheckUserSettings());

    // The whole start-up ran on the demo's settings.
    EXPECT_EQ(s.department.CurrentSectionName, QStringLiteral("X-RAY SECTION"));
    EXPECT_EQ(s.hospital.HospitalName, QStringLiteral("Saint Demo General Hospital"));
    EXPECT_EQ(core::siteLines().TaxNumber, QStringLiteral("000-123-456-000"));
    EXPECT_TRUE(s.setup.SetupVerifyByPassword);   // the department's setup row
    EXPECT_TRUE(s.setup.SetupColorScheme);
    EXPECT_FALSE(ui::form<frmMain>().Panels->imgPhoto->pixmap().isNull());   // the demo's stored picture
    EXPECT_EQ(ui::commands().caption(QStringLiteral("frmMain.btnInRequest")), QStringLiteral("InPatient Request (F4)"));
    EXPECT_TRUE(ui::commands().isVisible(QStringLiteral("frmMain.Frame3")));
    EXPECT_TRUE(ui::commands().isVisible(QStringLiteral("frmMain.cmdVerifyRights")));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadiology_UserLogin").integer(0, "n"), 2);
    EXPECT_FALSE(frame().quit.quitCalled());

    // The radiologist takes over the workstation and is shown as a doctor.
    staff::logInWith(QStringLiteral("1003"), QStringLiteral("radio123"));
    ui::form<frmMain>().Logout(false);
    EXPECT_EQ(s.session.UserEmployeeCode, QStringLiteral("1003"));
    EXPECT_EQ(s.session.UserDoctorID, QStringLiteral("D0007"));
    EXPECT_TRUE(s.session.UserIsRadiologist);
    EXPECT_EQ(ui::form<frmMain>().Panels->lblUser->text(), QStringLiteral("MLD - DOCTOR"));
    EXPECT_FALSE(s.session.CurrentUser.CheckUserSettings());
}

// The log-in dialog comes up before the main window and its panels are built; the window is
// built for the user the dialog accepted.
TEST_F(DbProgramStart, TheMainWindowIsBuiltAfterTheLogIn)
{
    database::createDemo(db());
    QLockFile lock(lockPath());
    // The check sits in the dialog's callback because that is the moment between the start of Main
    // and the building of the main window. The typing and the click then let Main go on.
    frame().windows.onShow<frmUserLogin>([](frmUserLogin &dialog) {
        EXPECT_FALSE(ui::isLoaded<frmMain>());
        QTest::keyClicks(dialog.txtEmployeeCode, QStringLiteral("1002"));
        QTest::keyClicks(dialog.txtPassword, QStringLiteral("clerk123"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    ASSERT_TRUE(shell::Main(lock));
    EXPECT_TRUE(ui::isLoaded<frmMain>());
    EXPECT_EQ(core::state().session.CurrentUser.employeecode, QStringLiteral("1002"));
    EXPECT_EQ(ui::form<frmMain>().Panels->lblUser->text(), core::state().session.CurrentUser.Initial);
    // The names are listed in the order of showing, so the first entry proves the dialog came
    // before the rest.
    EXPECT_EQ(frame().windows.shown().first(), QStringLiteral("frmUserLogin"));
}

} // namespace
