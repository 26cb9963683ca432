#include "core/State.h"
#include "platform/agent/Agent.h"
#include "platform/agent/Character.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmUserLogin.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/PlaceholderWindow.h"
#include "shell/ProgramComponents.h"
#include "shell/IdleWatch.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "shell/frmStandBy.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The test database's clock: Saturday 3 February 2024, 10:15:30.
const QDateTime &Now = TestDatabase::FixedNow;

bool visible(const char *control)
{
    return ui::commands().isVisible(QStringLiteral("frmMain.") + QLatin1String(control));
}

QColor backColor(const QWidget *control)
{
    return control->palette().color(control->backgroundRole());
}

void switchNoticesOn()
{
    settings::SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("DISABLENOTICEMERLINBONZI"), QStringLiteral("ISENABLED"),
                          QStringLiteral("1"));
}

// The main window over a database of the test's own, either as the start-up leaves it (a
// hospital, two departments of the imaging department and an employee logged in) or only
// built, with the session's connection on the test's database, for the polls alone.
class DbMainTimers : public DbSessionTest
{
protected:
    DbMainTimers()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
        addSetupRow(db(), QStringLiteral("XR"));
        addSetupRow(db(), QStringLiteral("CT"));
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbMainTimers() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    // Starts the program with the employee E1 logging in; true when the window is on screen.
    bool start(const QString &idleMinutes = QStringLiteral("0"))
    {
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1, RISIdleTimeLock) "
                     "VALUES ('', 'Test General Hospital', 'Main St', :idle)",
                     {{":idle", idleMinutes}});
        staff::addEmployee(db(), QStringLiteral("E1"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Reyes"),
                           QStringLiteral("Ana"));
        // A discharge notice, so the notice poll keeps tmrMerlin running with the others.
        insert("station.tbNurseDischargeNotice", {{"IDNum", "2400009"}, {"NoticeDate", TestDatabase::FixedNow}});
        staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
        ui::show(ui::form<frmMain>());
        return ui::isLoaded<frmMain>();
    }
    // The window, built but not started; the polls read the department set here.
    frmMain &window(const QString &revenue = QStringLiteral("XR"))
    {
        core::state().department.CurrentRevenueID = revenue;
        return ui::form<frmMain>();
    }
    void wardRequest(const char *request, const char *revenue)
    {
        insert("station.tbNurseCommunicationFile",
               {{"RequestNum", request}, {"IDNum", "2400001"}, {"ItemID", "X1"}, {"RevenueID", revenue}, {"RecordStatus", ""}});
    }
    std::vector<QTimer *> eightTimers(const frmMain &w) const
    {
        return {w.tmrIdle, w.tmrTimer, w.tmrMerlin, w.tmrNotice, w.tmrAppointment, w.tmrLight, w.tmrLightRequest, w.TimerLightAppt};
    }
    static void expectRunning(const std::vector<QTimer *> &timers, bool running)
    {
        for (const QTimer *timer : timers)
            EXPECT_EQ(timer->isActive(), running) << timer->objectName().toStdString();
    }
    int logInRows() { return db().query("SELECT LogSequence FROM radiology.tbRadiology_UserLogin").count(); }

private:
    clsCurrentUser::Connector m_previous;
};

// The count of the department (or of every section), shown only while the menu item may open
// the list; a zero hides the button and leaves the menu item and the blink as they were.
TEST_F(DbMainTimers, PendingRequestPollShowsTheButtonAndAnnouncesIt)
{
    wardRequest("N1", "XR");
    wardRequest("N2", "CT");
    switchNoticesOn();
    struct Case
    {
        const char *revenue;
        bool unified;
        bool menu;        // the menu item enabled before the poll (the user's right)
        bool lightBefore;
        bool bonziOn;     // the department's Bonzi flag
        bool shown;
        bool lightAfter;
        int spoken;
    };
    const Case cases[] = {
        {"XR", false, true, false, true, true, true, 7},
        {"XR", false, true, false, false, true, true, 0},
        {"US", false, true, true, true, false, true, 0},   // nothing pending; the blink runs on unseen
        {"US", true, true, false, true, true, true, 7},    // every section's count
        {"XR", false, false, false, true, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + (c.unified ? " unified" : "") + (c.menu ? " menu" : ""));
        ui::windows().clear();
        ui::commands().clear();
        frmMain &w = window(QLatin1String(c.revenue));
        w.Agent1->Load(QStringLiteral("Bonzi"), QStringLiteral("Bonzi.png"));
        w.BonziCharacter = &w.Agent1->Characters(QStringLiteral("Bonzi"));
        w.BonziCharacter->Show();
        core::state().setup.SetupUnifiedSections = c.unified;
        core::state().setup.SetupBonzi = c.bonziOn;
        ui::commands().setEnabled(QStringLiteral("frmMain.mnuPendingRequest"), c.menu);
        if (c.lightBefore)
            w.tmrLight->start();
        frame().speech.spoken.clear();

        w.tmrTimer_Timer();

        EXPECT_EQ(visible("cmdPendingReq"), c.shown);
        EXPECT_EQ(ui::commands().isEnabled(QStringLiteral("frmMain.mnuPendingRequest")), c.menu);
        EXPECT_EQ(w.tmrLight->isActive(), c.lightAfter);
        EXPECT_EQ(w.BonziCharacter->isVisible(), c.spoken > 0);
        EXPECT_EQ(frame().speech.spoken.size(), c.spoken);
        if (c.spoken) {
            EXPECT_EQ(frame().speech.spoken.count(QStringLiteral("You have a pending request!")), 5);
            EXPECT_EQ(frame().speech.spoken.last(), QStringLiteral("Check your pending request list!"));
        }
        EXPECT_TRUE(core::state().handover.PollErrorText.isEmpty());
    }
}

// While a result window is open the poll switches its own timer off and shows nothing new; the
// other polls go on.
TEST_F(DbMainTimers, PendingRequestPollStopsWhileTheResultWindowIsLoaded)
{
    frmMain &w = window();
    w.SetTimers(true);
    wardRequest("N1", "XR");
    ui::PlaceholderWindow results(QStringLiteral("frmResultEntry"));
    results.show();

    w.tmrTimer_Timer();
    EXPECT_FALSE(w.tmrTimer->isActive());
    EXPECT_FALSE(visible("cmdPendingReq"));
    insert("station.tbNurseDischargeNotice", {{"IDNum", "2400001"}, {"NoticeDate", Now}});
    w.tmrNotice_Timer();
    EXPECT_TRUE(w.tmrNotice->isActive());
    EXPECT_TRUE(w.tmrMerlin->isActive());

    results.close();
    w.tmrTimer_Timer();
    EXPECT_TRUE(visible("cmdPendingReq"));
}

// A failing poll shows nothing: it leaves its text for the start-up's error message and the
// timer goes on. A failure once the package step has begun says so.
TEST_F(DbMainTimers, AFailingPollLeavesItsTextAndTheTimerRuns)
{
    frmMain &w = window();
    w.SetTimers(true);
    // A report view reads the log book too: on the server it goes with the table.
    db().execute(database().onServer() ? "DROP TABLE station.tbNurseLogbook CASCADE" : "DROP TABLE station.tbNurseLogbook");
    core::state().ris.RisPrepaidModule = true;
    w.tmrTimer_Timer();
    EXPECT_TRUE(core::state().handover.PollErrorText.endsWith(QLatin1String("error loading  package requests. ")));

    db().execute("DROP TABLE station.tbNurseCommunicationFile");
    w.tmrTimer_Timer();
    const QString text = core::state().handover.PollErrorText;
    EXPECT_TRUE(text.endsWith(QLatin1String("error loading pending requests. ")));
    EXPECT_GT(text.size(), QStringLiteral("error loading pending requests. ").size());   // the description first
    EXPECT_TRUE(w.tmrTimer->isActive());
}

TEST_F(DbMainTimers, PackageButtonFollowsThePackageCountWhenPrepaidRequestsAreOn)
{
    frmMain &w = window();
    insert("patient_data.tbPatient", {{"IDNum", "2400001"}, {"HospNum", "1"}});
    insert("station.tbNurseLogbook", {{"ReferenceNum", "P1"}, {"IDNum", "2400001"}, {"RevenueID", "XR"}, {"PackageID", "PK01"}});
    w.tmrTimer_Timer();
    EXPECT_FALSE(visible("cmdPackage"));   // the module is off: not asked
    core::state().ris.RisPrepaidModule = true;
    w.tmrTimer_Timer();
    EXPECT_TRUE(visible("cmdPackage"));
    db().execute("UPDATE station.tbNurseLogbook SET RequestPrintDate = :now", {{":now", Now}});
    w.tmrTimer_Timer();
    EXPECT_FALSE(visible("cmdPackage"));
}

// The mark-up follows the server's day: on at a holiday, off on the next working day, and a
// user's switch-off holds for the rest of that day only.
TEST_F(DbMainTimers, HolidayMarkUpFollowsTheServersDay)
{
    const auto holiday = [this](const QDate &day, const char *name) {
        insert("build_file.tbcoHolidays", {{"HolidayDate", day}, {"HolidayName", name}, {"isFixed", "1"}, {"Status", "1"}});
    };
    const QDate day = Now.date();
    holiday(day, "Founders Day");
    holiday(day.addDays(2), "Heroes Day");
    holiday(day.addDays(3), "Heroes Day");
    holiday(day.addDays(4), "Twin Feast");
    holiday(day.addDays(4), "Twin Feast Eve");
    insert("build_file.tbcoHolidays", {{"HolidayDate", day.addDays(5)}, {"HolidayName", "Old"}, {"Status", "0"}});
    frmMain &w = window();
    const bool &active = core::state().handover.HolidayMarkUpActive;
    const auto at = [this, &w](const QDate &date, const QTime &time) {
        db().setFixedNow(QDateTime(date, time));
        w.tmrTimer_Timer();
    };

    w.CheckHoliday();
    EXPECT_TRUE(active);
    EXPECT_FALSE(w.lblHoliday->isHidden());
    EXPECT_EQ(w.lblHoliday->text(), QStringLiteral("Today is Founders Day."));
    EXPECT_TRUE(w.tmrHolidayNotice->isActive());

    at(day.addDays(1), QTime(8, 0));
    EXPECT_FALSE(active);
    EXPECT_TRUE(w.lblHoliday->isHidden());
    EXPECT_FALSE(w.tmrHolidayNotice->isActive());

    at(day.addDays(2), QTime(0, 1));
    EXPECT_TRUE(active);
    EXPECT_EQ(w.lblHoliday->text(), QStringLiteral("Today is Heroes Day."));
    frame().messages.expect(QStringLiteral("Do you want to disable Holiday Mark-up?"), ui::Answer::Yes);
    w.lblHoliday_DblClick();
    EXPECT_EQ(frame().messages.shown().back().style, ui::YesNo | ui::Question);
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    EXPECT_FALSE(active);
    at(day.addDays(2), QTime(12, 0));   // the noon check keeps the user's choice
    EXPECT_FALSE(active);
    EXPECT_TRUE(w.lblHoliday->isHidden());

    at(day.addDays(3), QTime(0, 1));
    EXPECT_TRUE(active);
    frame().messages.expect(QStringLiteral("Do you want to disable Holiday Mark-up?"), ui::Answer::No);
    w.lblHoliday_DblClick();
    EXPECT_TRUE(active);

    at(day.addDays(4), QTime(9, 0));    // two rows for one day: not taken as a holiday
    EXPECT_FALSE(active);
    at(day.addDays(5), QTime(9, 0));    // a holiday no longer in force
    EXPECT_FALSE(active);
}

TEST_F(DbMainTimers, DischargeNoticesAndAppointmentsOfTheDepartment)
{
    frmMain &w = window(QStringLiteral("US"));
    w.Agent1->Load(QStringLiteral("merlin"), QStringLiteral("merlin.png"));
    agent::Character &merlin = w.Agent1->Characters(QStringLiteral("merlin"));
    switchNoticesOn();
    core::state().setup.SetupMerlin = true;

    w.tmrNotice_Timer();
    EXPECT_FALSE(w.tmrMerlin->isActive());
    EXPECT_TRUE(w.tmrNotice->isActive());
    insert("station.tbNurseDischargeNotice", {{"IDNum", "2400001"}, {"NoticeDate", Now}});
    w.tmrNotice_Timer();
    EXPECT_TRUE(w.tmrMerlin->isActive());
    EXPECT_TRUE(merlin.isVisible());
    EXPECT_EQ(frame().speech.spoken,
              QStringList({QStringLiteral("You have a discharge notice!"), QStringLiteral("Double Click on the wizard.")}));
    // Cleared by another department: still this one's notice. Cleared here: gone.
    insert("radiology.tbRadioDischargeClearance", {{"IDNum", "2400001"}, {"RevenueID", "XR"}, {"ClearDate", Now}});
    w.tmrNotice_Timer();
    EXPECT_TRUE(w.tmrMerlin->isActive());
    insert("radiology.tbRadioDischargeClearance", {{"IDNum", "2400001"}, {"RevenueID", "US"}, {"ClearDate", Now}});
    w.tmrNotice_Timer();
    EXPECT_FALSE(w.tmrMerlin->isActive());
    EXPECT_FALSE(merlin.isVisible());

    const auto appointment = [this](const QDate &day, const char *revenue, const char *state) {
        insert("radiology.tbUltraAppointment", {{"PatientName", "P"}, {"AppointmentDate", day}, {"Time", "09:00 AM"},
                                                {"RevenueID", revenue}, {"AppointmentState", state}});
    };
    appointment(Now.date().addDays(1), "US", "");
    appointment(Now.date(), "XR", "");
    appointment(Now.date(), "US", "P");
    appointment(Now.date(), "US", "R");
    w.tmrAppointment_Timer();
    EXPECT_FALSE(visible("cmdAppoint"));
    EXPECT_FALSE(w.TimerLightAppt->isActive());
    EXPECT_TRUE(w.tmrAppointment->isActive());
    appointment(Now.date(), "US", "");
    w.tmrAppointment_Timer();
    EXPECT_TRUE(visible("cmdAppoint"));
    EXPECT_TRUE(w.TimerLightAppt->isActive());
}

// A poll that fails inside its timer tick is logged once, naming its read, and passed over;
// its timer keeps going.
TEST_F(DbMainTimers, FailingNoticePollsAreLoggedAndTheirTimersGoOn)
{
    frmMain &w = window();
    // The notices' report view reads the table; it goes first.
    db().execute("DROP VIEW billing.rptDischargeNotices");
    db().execute("DROP TABLE station.tbNurseDischargeNotice");
    db().execute("DROP TABLE radiology.tbUltraAppointment");
    w.tmrNotice_Timer();
    w.tmrAppointment->start();
    w.tmrAppointment_Timer();
    EXPECT_TRUE(w.tmrNotice->isActive());
    EXPECT_TRUE(w.tmrAppointment->isActive());
    w.tmrNotice_Timer();
    w.tmrAppointment_Timer();
    const QString log = frame().diagnostics();
    EXPECT_EQ(log.count(QLatin1String("The main window's count of discharge notices failed")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QLatin1String("The main window's read of today's appointments failed")), 1) << log.toStdString();
}

TEST(MainWindowTimers, ButtonsBlinkAndTheHolidayBannerFades)
{
    frmMain &w = ui::form<frmMain>();
    const QColor grey(0xE0, 0xE0, 0xE0);
    const QColor white(Qt::white);

    // Designed grey-white turns grey first, then the two alternate.
    for (const QColor &expected : {grey, white, grey}) {
        w.tmrLight_Timer();
        EXPECT_EQ(backColor(w.Panels->cmdPendingReq), expected);
        EXPECT_EQ(backColor(w.Panels->cmdScheduledRequests), expected);
    }
    for (const QColor &expected : {white, grey, white, grey}) {
        w.tmrLightRequest_Timer();
        EXPECT_EQ(backColor(w.Panels->lblRequest), expected);
    }
    // The appointments button starts the cycle from its first colour and goes round it.
    for (const QColor &expected : {QColor(255, 128, 0), QColor(255, 192, 128), QColor(255, 192, 192), QColor(255, 128, 128),
                                   QColor(255, 128, 0)}) {
        w.TimerLightAppt_Timer();
        EXPECT_EQ(backColor(w.Panels->cmdAppoint), expected);
    }
    const int shades[] = {0x40, 0x80, 0xC0, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0xE0, 0xC0, 0x80, 0x40, 0x40};
    for (const int shade : shades) {
        w.tmrHolidayNotice_Timer();
        EXPECT_EQ(backColor(w.lblHoliday), QColor(shade, shade, shade));
    }
    EXPECT_EQ(w.HolidayBlinkStep, 1);
    ui::windows().clear();
}

// The idle seconds count in the status band, and the user is logged off at the hospital's
// limit. "0", a limit below zero and one that is not a number never log off.
TEST_F(DbMainTimers, IdleLogOffAfterTheHospitalsMinutes)
{
    ASSERT_TRUE(start(QStringLiteral("5")));
    frmMain &w = ui::form<frmMain>();
    EXPECT_EQ(core::state().hospital.IdleLockMinutes, QStringLiteral("5"));
    qint64 clock = 1000000;
    w.IdleInput->setClock([&clock] { return clock; });
    QLabel *caption = w.Panels->lblCaption;
    struct Case
    {
        const char *limit;
        qint64 idle;   // milliseconds
        const char *caption;
    };
    const Case cases[] = {
        {"0", 9000000, ""}, {"-5", 9000000, ""}, {"five", 9000000, ""},
        {"5", 1400, "Idle: 1 s"}, {"5", 299400, "Idle: 299 s"}, {"30", 1234000, "Idle: 1,234 s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        core::state().hospital.IdleLockMinutes = QLatin1String(c.limit);
        caption->clear();
        w.IdleInput->restart();
        clock += c.idle;
        w.tmrIdle_Timer();
        EXPECT_EQ(caption->text(), QLatin1String(c.caption));
    }
    EXPECT_TRUE(frame().diagnostics().contains(QLatin1String("\"five\"")));
    EXPECT_EQ(logInRows(), 2);

    // A tick that comes late still logs off; the timers run again after the new log-in.
    core::state().hospital.IdleLockMinutes = QStringLiteral("5");
    w.IdleInput->restart();
    clock += 301600;
    staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
    w.tmrIdle_Timer();
    EXPECT_EQ(caption->text(), QStringLiteral("Idle: 302 s"));
    EXPECT_EQ(logInRows(), 3);
    expectRunning(eightTimers(w), true);
    EXPECT_EQ(w.IdleInput->idleMilliseconds(), 0);
    EXPECT_FALSE(frame().quit.quitCalled());
}

TEST(IdleWatch, InputToAnyWindowRestartsTheCount)
{
    IdleWatch watch;
    qint64 clock = 0;
    watch.setClock([&clock] { return clock; });
    QWidget window;
    window.show();
    clock = 5000;
    EXPECT_EQ(watch.idleMilliseconds(), 5000);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(watch.idleMilliseconds(), 0);
    clock = 7000;
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_EQ(watch.idleMilliseconds(), 0);
    clock = 9000;
    QKeyEvent synthetic(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);   // the program's own, not the user's
    QCoreApplication::sendEvent(&window, &synthetic);
    EXPECT_EQ(watch.idleMilliseconds(), 2000);
}

// The lock command (Ctrl+L, the menu item "Lock Window") stops the eight polling timers (the
// holiday fade goes on); the lock screen's log-in starts them again.
TEST_F(DbMainTimers, LockStopsTheTimersUntilTheNextLogIn)
{
    ASSERT_TRUE(start());
    frmMain &w = ui::form<frmMain>();
    expectRunning(eightTimers(w), true);
    w.tmrHolidayNotice->start();
    frame().windows.onShow<frmStandBy>([this, &w](frmStandBy &lock) {
        expectRunning(eightTimers(w), false);
        EXPECT_TRUE(w.tmrHolidayNotice->isActive());
        EXPECT_EQ(lock.lblUser->text(), QStringLiteral("Current User Initials: AR"));
        EXPECT_FALSE(lock.cmdOK->isVisible());
        QTest::keyClick(&lock, Qt::Key_Escape);   // no way out but the two buttons
        EXPECT_TRUE(lock.isVisible());
        staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
        QTest::mouseClick(lock.cmdChangeUser, Qt::LeftButton);
    });
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.mnuLock->isEnabled());
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(frame().windows.shown().count(QStringLiteral("frmStandBy")), 1);
    EXPECT_FALSE(ui::isLoaded<frmStandBy>());
    EXPECT_EQ(logInRows(), 3);
    expectRunning(eightTimers(w), true);
}

// Keys that reach the main window: those of the menu items that are off say Hello, the keys of
// enabled items go to the items. Ctrl+Shift+L locks without stopping the timers; the lock
// screen's Exit ends the program at once, without the update step.
TEST_F(DbMainTimers, KeysOfTheMainWindow)
{
    ASSERT_TRUE(start());
    frmMain &w = ui::form<frmMain>();
    db().execute("UPDATE patient_data.tbHospitalInfo SET isRISUpdateAvail = '1'");
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    w.mnuSetup->setEnabled(false);
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F12}) {
        frame().messages.expect(QStringLiteral("Hello"));
        QTest::keyClick(&w, key);
        EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Radiology"));
        EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::NoIcon);
    }
    int triggered = 0;   // before the action, which its handler must not outlive
    QAction item(QStringLiteral("Out-patient"), &w);
    item.setShortcut(Qt::Key_F5);
    w.addAction(&item);
    QObject::connect(&item, &QAction::triggered, [&triggered] { ++triggered; });
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(triggered, 1);

    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(frame().windows.shown().contains(QStringLiteral("frmStandBy")));

    frame().windows.onShow<frmStandBy>([this, &w](frmStandBy &lock) {
        expectRunning(eightTimers(w), true);
        QTest::mouseClick(lock.cmdExit, Qt::LeftButton);
    });
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame().quit.exitCode(), 0);
    EXPECT_FALSE(ui::isLoaded<frmStandBy>());
    EXPECT_FALSE(w.tmrTimer->isActive());
    w.close();   // the window goes as the program ends: no update step after the lock screen's Exit
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/tmpRISUpdate.Bat")));
}

// Escape asks as the Exit button does; only a yes ends the program.
TEST_F(DbMainTimers, EscapeAsksBeforeItEndsTheProgram)
{
    ASSERT_TRUE(start());
    frmMain &w = ui::form<frmMain>();
    frame().messages.expect(QStringLiteral("Want to Exit Program?"), ui::Answer::No);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(ui::isLoaded<frmMain>());
    EXPECT_FALSE(frame().quit.quitCalled());
    expectRunning(eightTimers(w), true);

    frame().messages.expect(QStringLiteral("Want to Exit Program?"), ui::Answer::Yes);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(frame().quit.exitCode(), 0);
    EXPECT_FALSE(w.tmrTimer->isActive());
}

// Every shortcut of the main window's menu items, sent to the window: an enabled item takes its
// key; a disabled one does not, and four of those keys say Hello instead.
TEST_F(DbMainTimers, EachMenuShortcutGoesToItsItemWhileTheItemIsEnabled)
{
    ASSERT_TRUE(start());
    frmMain &w = ui::form<frmMain>();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case
    {
        QAction *item;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool helloWhenDisabled;
    };
    const Case cases[] = {
        {w.mnuPharmacyRequest, Qt::Key_F2, Qt::NoModifier, true},
        {w.mnuCSRRequest, Qt::Key_F3, Qt::NoModifier, true},
        {w.mnuInPatient, Qt::Key_F4, Qt::NoModifier, false},
        {w.mnuOutPatient, Qt::Key_F5, Qt::NoModifier, true},
        {w.mnuAssessment, Qt::Key_F6, Qt::NoModifier, false},
        {w.mnuPendingRequest, Qt::Key_F7, Qt::NoModifier, false},
        {w.mnuRequestCancellation, Qt::Key_F8, Qt::NoModifier, false},
        {w.mnuResultEntry, Qt::Key_F11, Qt::NoModifier, false},
        {w.mnuSetup, Qt::Key_F12, Qt::NoModifier, true},
        {w.mnuLock, Qt::Key_L, Qt::ControlModifier, false},
        {w.mnuRequestForm, Qt::Key_R, Qt::ControlModifier, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        ASSERT_EQ(c.item->shortcut(), QKeySequence(c.key | c.modifiers));
        // The item's own command is not what is tested here: only whether the key reached it.
        QObject::disconnect(c.item, &QAction::triggered, nullptr, nullptr);
        int triggered = 0;
        // The handler ends with this case's counter: the main window outlives both.
        QObject handlerScope;
        QObject::connect(c.item, &QAction::triggered, &handlerScope, [&triggered] { ++triggered; });
        const std::size_t messagesBefore = frame().messages.shown().size();

        c.item->setVisible(true);
        c.item->setEnabled(true);
        QTest::keyClick(&w, c.key, c.modifiers);
        EXPECT_EQ(triggered, 1);
        EXPECT_EQ(frame().messages.shown().size(), messagesBefore);

        c.item->setEnabled(false);
        if (c.helloWhenDisabled)
            frame().messages.expect(QStringLiteral("Hello"));
        QTest::keyClick(&w, c.key, c.modifiers);
        EXPECT_EQ(triggered, 1);
        EXPECT_EQ(frame().messages.shown().size(), messagesBefore + (c.helloWhenDisabled ? 1 : 0));
        QObject::disconnect(c.item, &QAction::triggered, &w, nullptr);
    }
}

// A set-up that fails after the log-in dialog accepted the user is a failed log-in: the user is
// told, the session is closed and the dialog comes back. While it is up no component reaches
// the closed connection and the timers are off; the next log-in sets everything up again.
TEST_F(DbMainTimers, ASetUpThatFailsAfterALogOffIsAFailedLogIn)
{
    // The program's own searcher, which reads the session's connection at each search.
    components::setFactory(&shell::programFactory());
    ASSERT_TRUE(start());
    frmMain &w = ui::form<frmMain>();
    staff::addEmployee(db(), QStringLiteral("E2"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Cruz"),
                       QStringLiteral("Ben"));
    const components::Globals &held = components::globals();
    ASSERT_EQ(held.Searcher->InitConnection.get(), &core::db());
    db().execute("DROP TABLE radiology.tbRadioWorkstationAccess");

    staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
    frame().messages.expect(QStringLiteral("The log-in could not be completed"));
    frame().windows.onShow<frmUserLogin>([&](frmUserLogin &dialog) {
        expectRunning(eightTimers(w), false);
        EXPECT_FALSE(core::state().session.CurrentUser.Connected);
        EXPECT_TRUE(w.Panels->lblUser->text().isEmpty());
        EXPECT_FALSE(ui::commands().isEnabled(QStringLiteral("frmMain.cmdMain(0)")));
        for (const components::ConnectionSource *source :
             {&held.Searcher->InitConnection, &held.CodeSearch->Connection, &held.DiagnosisCodeSearch->ActiveConnection})
            EXPECT_EQ(source->get(), core::state().session.CurrentUser.SQLConnection);
        // The dialog has opened the next session's connection; the searcher works on that one.
        EXPECT_FALSE(held.Searcher->PatientListing(QStringLiteral("nobody"), Findora::clsFindora::Outpatients, false));
        db().ensureSchema();
        QTest::keyClicks(dialog.txtEmployeeCode, QStringLiteral("E2"));
        QTest::keyClicks(dialog.txtPassword, QStringLiteral("pw"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    w.Logout(false);

    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_TRUE(ui::isLoaded<frmMain>());
    EXPECT_EQ(core::state().session.UserEmployeeCode, QStringLiteral("E2"));
    EXPECT_EQ(w.Panels->lblUser->text(), QStringLiteral("BC"));
    EXPECT_EQ(held.Searcher->InitConnection.get(), &core::db());
    EXPECT_EQ(held.CodeSearch->Connection.get(), &core::db());
    expectRunning(eightTimers(w), true);
    EXPECT_FALSE(frame().quit.quitCalled());
}

// A log-off leaves nothing of the user who left in the status band.
TEST_F(DbMainTimers, LogOffClearsTheInitialsOfTheUserWhoLeft)
{
    ASSERT_TRUE(start());
    frmMain &w = ui::form<frmMain>();
    ASSERT_FALSE(w.Panels->lblUser->text().isEmpty());
    frame().windows.onShow<frmUserLogin>([&](frmUserLogin &dialog) {
        EXPECT_TRUE(w.Panels->lblUser->text().isEmpty());
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
    w.Logout(false);
    EXPECT_FALSE(ui::isLoaded<frmMain>());
}

} // namespace

// The idle limit and the result print mode changed on the server between two log-ins hold from
// the next log-in, whichever road logged the user off: the idle log-off comes at the new limit
// and the result prints in the new mode.
TEST_F(DbMainTimers, TheIdleLimitAndPrintModeChangedOnTheServerHoldFromTheNextLogIn)
{
    ASSERT_TRUE(start(QStringLiteral("5")));
    frmMain &w = ui::form<frmMain>();
    qint64 clock = 1000000;
    w.IdleInput->setClock([&clock] { return clock; });
    const auto change = [this](const char *minutes, const char *printMode) {
        db().execute("UPDATE patient_data.tbHospitalInfo SET RISIdleTimeLock = :idle", {{":idle", QLatin1String(minutes)}});
        putInPlace(db(), "DELETE FROM radiology.tbRisSettings WHERE SettingID = 38");
        db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) "
                     "VALUES (38, 'RisResultPrintMode', :mode)",
                     {{":mode", QLatin1String(printMode)}});
    };
    // Idle for `seconds` at the timer's tick, the user logged off (and E1 logging in again) or not.
    const auto idle = [&](qint64 seconds, bool logsOff) {
        SCOPED_TRACE(std::to_string(seconds) + " s idle");
        const int before = logInRows();
        if (logsOff)
            staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
        w.IdleInput->restart();
        clock += seconds * 1000;
        w.tmrIdle_Timer();
        frame().windows.verify();
        EXPECT_EQ(logInRows(), before + (logsOff ? 1 : 0));
    };
    EXPECT_EQ(core::state().ris.RisResultPrintMode, 0);

    // Changed while logged in: nothing changes until the next log-in.
    change("1", "3");
    idle(90, false);
    EXPECT_EQ(core::state().ris.RisResultPrintMode, 0);

    // The user's own Log Off, and the next log-in.
    staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
    w.Logout(false);
    EXPECT_EQ(core::state().hospital.IdleLockMinutes, QStringLiteral("1"));
    EXPECT_EQ(core::state().ris.RisResultPrintMode, 3);
    idle(50, false);
    idle(61, true);

    // The idle log-off's own log-in reads them afresh too.
    change("2", "4");
    idle(61, true);   // still the minute this log-in read
    EXPECT_EQ(core::state().hospital.IdleLockMinutes, QStringLiteral("2"));
    EXPECT_EQ(core::state().ris.RisResultPrintMode, 4);
    idle(61, false);
    idle(121, true);
    EXPECT_FALSE(frame().quit.quitCalled());
}
