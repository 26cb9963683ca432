// Every log-in leaves the session as the program's start leaves it: after the Log Off button, the
// idle log-off and the lock screen's "Login / Log Out", whatever department the user had switched
// to, the department context, the department's settings record and the main window's caption are
// those of a fresh start, field for field; and a setting changed on the server meanwhile is read.
#include "security/DepartmentSetup.h"
#include "shell/frmStandBy.h"
#include "support/SetupRows.h"
#include "support/windows/DemoProgram.h"

#include <gtest/gtest.h>

namespace {

// What a log-in leaves: the department context, the settings record and the caption.
struct Session
{
    core::Department department;
    core::DepartmentSetup setup;
    QString caption;

    static Session now()
    {
        return {core::state().department, core::state().setup, ui::form<frmMain>().windowTitle()};
    }
};

// The settings' columns whose fields differ, for a failure's message.
std::string setupDifferences(const core::DepartmentSetup &a, const core::DepartmentSetup &b)
{
    QStringList differ;
    for (const security::SetupColumn &c : security::setupColumns()) {
        const bool same = c.flag ? a.*c.flag == b.*c.flag : c.text ? a.*c.text == b.*c.text : a.*c.whole == b.*c.whole;
        if (!same)
            differ << QLatin1String(c.column);
    }
    return (differ.isEmpty() ? QStringLiteral("a field no column loads") : differ.join(QStringLiteral(", "))).toStdString();
}

class DbSessionStart : public DbDemoProgram
{
protected:
    static void expectSameSession(const Session &fresh, const Session &after)
    {
        EXPECT_TRUE(after.department == fresh.department)
            << "department " << after.department.CurrentRevenueID.toStdString() << " / "
            << after.department.CurrentSectionName.toStdString() << ", a fresh start "
            << fresh.department.CurrentRevenueID.toStdString() << " / " << fresh.department.CurrentSectionName.toStdString();
        EXPECT_TRUE(after.setup == fresh.setup) << setupDifferences(after.setup, fresh.setup);
        EXPECT_EQ(after.caption.toStdString(), fresh.caption.toStdString());
    }
};

} // namespace

TEST_F(DbSessionStart, EveryLogInAfterALogOffLeavesTheSessionAFreshStartLeaves)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const Session fresh = Session::now();
    ASSERT_EQ(fresh.department.CurrentRevenueID, "XR");
    ASSERT_TRUE(fresh.caption.contains(QStringLiteral(" : X-RAY SECTION"))) << fresh.caption.toStdString();
    frmMain &main = ui::form<frmMain>();
    // The three roads to a log-in after the program's start, each as the user takes it.
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"the Log Off button (Alt+O)", [&] { logOffAndLogIn(); }},
        {"the idle log-off",
         [&] {
             staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
             main.IdleLogOff();
         }},
        {"the lock screen's Login / Log Out",
         [&] {
             frame().windows.onShow<frmStandBy>([](frmStandBy &lock) { press(lock.cmdChangeUser); });
             staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
             main.mnuLock->trigger();
         }},
    };
    for (const auto &[name, take] : roads) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
        ASSERT_FALSE(core::state().setup == fresh.setup) << "CT's settings are X-ray's: the test shows nothing";
        ASSERT_NO_FATAL_FAILURE(take());
        frame().windows.verify();
        ASSERT_TRUE(core::state().session.CurrentUser.Connected);
        expectSameSession(fresh, Session::now());
    }
    EXPECT_FALSE(frame().quit.quitCalled());
}

// The department's settings are read at each log-in: a switch changed on the server while the
// user worked holds from his next log-in on.
TEST_F(DbSessionStart, ALogInReadsTheSettingsStoredMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const bool before = core::state().setup.SetupOutsideDoctors;
    setSetupColumns(db(), QStringLiteral("XR"), {{"OutsideDoctors", before ? "0" : "1"}});
    ASSERT_NO_FATAL_FAILURE(logOffAndLogIn());
    EXPECT_EQ(core::state().setup.SetupOutsideDoctors, !before);
}
