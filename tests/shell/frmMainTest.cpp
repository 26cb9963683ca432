/*
 * Runs the main window from log-in to log-off against a database of the test's own and checks what
 * the user and the rest of the program would see. The fixture fills the hospital, department and
 * employee tables. A test then queues credentials, shows frmMain and reads the outcome from
 * core::state(), the command registry, the recorded messages and quit code, and the log-in table.
 * State, windows and commands are shared by the tests, so a table of cases has to reset what the
 * previous case left before it sets up its own. The last two tests need no database: they fill in
 * the state by hand and call a single frmMain method for each check.
 */
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/CommandRegistry.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

// Both the row the fixture inserts and the window title expected later use this name, so the two
// cannot drift apart.
const QString HospitalName = QStringLiteral("Test General Hospital");

ui::CommandRegistry &commands()
{
    return ui::commands();
}

// Takes the registry's full key, form and control together, with the index in brackets for one of
// a group, as in "frmMain.Label1(8)".
bool visible(const char *command)
{
    return commands().isVisible(QLatin1String(command));
}

// The main window's start-up on a database of the test's own: a hospital, two departments of
// the imaging department, an employee of it and one of another department.
class DbMainWindow : public DbTest
{
protected:
    // These rows have to be there before a start, because the log-in and the start-up read them.
    // E1 is given a surname and a first name so that the initials can be checked. N1 belongs to
    // NUR and serves the case of a user without a department.
    DbMainWindow()
    {
        // ClientName is where the start-up finds the site code; left empty, it gives the captions
        // of no particular site. Tests that need a site update this row before they start the
        // window.
        db().execute("INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1) VALUES ('', :name, 'Main St')",
                     {{":name", HospitalName}});
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {2, QStringLiteral("CT"), QStringLiteral("CTSCAN"), QStringLiteral("CT SCAN")});
        addSetupRow(db(), QStringLiteral("XR"));
        addSetupRow(db(), QStringLiteral("CT"));
        staff::addEmployee(db(), QStringLiteral("E1"), QStringLiteral("pw"), QStringLiteral("IMG"),
                           QStringLiteral("Reyes"), QStringLiteral("Ana"));
        staff::addEmployee(db(), QStringLiteral("E2"), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::addEmployee(db(), QStringLiteral("N1"), QStringLiteral("pw"), QStringLiteral("NUR"));
        // Log-ins get a connection to this test's database through the connector. The one it
        // replaces is kept, since the setting outlasts the fixture.
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbMainWindow() override
    {
        // The windows go before the state they work on is reset. The connector captures this
        // fixture, so the earlier one must be back in place before the fixture is gone.
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    // Deleting first lets a case set the same id again without leaving two rows. No value means no
    // row at all, whereas a null QString still inserts a row, so "missing" and "empty" can be
    // tested apart.
    void setting(int id, const std::optional<QString> &value)
    {
        putInPlace(db(), "DELETE FROM radiology.tbRisSettings WHERE SettingID = :id", {{":id", id}});
        if (value)
            db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) "
                         "VALUES (:id, 'test', :value)",
                         {{":id", id}, {":value", *value}});
    }
    // Starts the program's main window with the employee logging in; true when it is on screen.
    bool start(const QString &employee)
    {
        // The credentials are queued first because the log-in runs inside the show call. When the
        // start-up gives up, the window is no longer loaded and the result is false.
        staff::logInWith(employee, QStringLiteral("pw"));
        ui::show(ui::form<frmMain>());
        return ui::isLoaded<frmMain>();
    }
    // Back to before the start, for the next case of a table.
    void restart()
    {
        // Only the program's side is reset. The database keeps its changes, so log-in rows add up
        // over the cases of a table and a dropped table stays dropped.
        ui::windows().clear();
        ui::commands().clear();
        core::resetState();
    }
    // Sorted by sequence, so a row's index is its place in the order of log-ins: index 1 is the
    // second row and index 2 the third.
    db::Recordset logInRows()
    {
        return db().query("SELECT LogSequence, EmployeeID, Remarks, LogInDate, LogOutDate "
                          "FROM radiology.tbRadiology_UserLogin ORDER BY LogSequence");
    }

private:
    clsCurrentUser::Connector m_previous;
};

TEST_F(DbMainWindow, StartUpReachesTheMainWindowWithCaptionsBySiteAndTheFilmPanelBySetting)
{
    struct Case
    {
        const char *site;
        const char *filmPanel;
        const char *inRequest;
        const char *charge;
        const char *assessment;
    };
    // RIV changes the in-patient and assessment captions but keeps the usual charge caption; YUSEP
    // changes all three. The film panel is off only for RIV, so both states of setting 26 are
    // covered.
    const Case cases[] = {
        {"", "1", "InPatient Request (F4)", "OUTPATIENT (ER,HMO) (F5)", "Assessment (F6)"},
        {"RIV", "0", "IPD Request Entry(F4)", "OUTPATIENT (ER,HMO) (F5)", "CASH Px Trans (F6)"},
        {"YUSEP", "1", "IPD Request Entry(F4)", "HMO Px Trans (F5)", "CASH Px Trans (F6)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        restart();
        // Has to precede the start, which reads the site code once and chooses the captions by it.
        db().execute("UPDATE patient_data.tbHospitalInfo SET ClientName = :site", {{":site", c.site}});
        setting(26, QString::fromLatin1(c.filmPanel));
        ASSERT_TRUE(start(QStringLiteral("E1")));

        const core::State &s = core::state();
        frmMain &w = ui::form<frmMain>();
        EXPECT_EQ(commands().caption(QStringLiteral("frmMain.btnInRequest")), QLatin1String(c.inRequest));
        EXPECT_EQ(w.Panels->cmdCharge->text(), QLatin1String(c.charge));
        EXPECT_EQ(commands().caption(QStringLiteral("frmMain.btnAssessment")), QLatin1String(c.assessment));
        const bool films = QLatin1String(c.filmPanel) == QLatin1String("1");
        for (const char *control : {"frmMain.Frame3", "frmMain.btnFilms", "frmMain.btnWaste", "frmMain.Label1(8)"})
            EXPECT_EQ(visible(control), films) << control;
        // The frame shrinks when the film panel is hidden: 4635 / 15 gives a minimum height of 309
        // with it and 2925 / 15 gives 195 without.
        EXPECT_EQ(w.Panels->Shape1->minimumHeight(), films ? 4635 / 15 : 2925 / 15);

        EXPECT_EQ(s.session.UserEmployeeCode, QStringLiteral("E1"));
        EXPECT_EQ(s.session.LoginEmployeeCode, QStringLiteral("E1"));
        // Of the two departments, the start-up takes XR, the one added first; its section name is
        // the department's "X-RAY" with " SECTION" added.
        EXPECT_EQ(s.department.CurrentRevenueID, QStringLiteral("XR"));
        EXPECT_EQ(s.department.CurrentSectionName, QStringLiteral("X-RAY SECTION"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Diagnostic Imaging - %1 : X-RAY SECTION v.%2").arg(HospitalName, APP_VERSION));
        // The A of Ana comes before the R of Reyes, although the fixture passes the surname first.
        EXPECT_EQ(w.Panels->lblUser->text(), QStringLiteral("AR"));
        EXPECT_FALSE(visible("frmMain.cmdPendingReq"));
        EXPECT_EQ(core::db().commandTimeout(), 120);
        EXPECT_EQ(s.handover.OpenedFromRequestList, QStringLiteral("0"));
        EXPECT_TRUE(s.setup.SetupJustLoaded);
        EXPECT_TRUE(s.workstation.WorkstationResultEntry);   // no access row: everything allowed
    }
    // Every start-up writes two log-in rows, one per user set-up.
    EXPECT_EQ(logInRows().count(), 6);
}

TEST_F(DbMainWindow, AUserWithoutDepartmentIsToldOnceAndWorksInTheDefaultDepartment)
{
    // The message has to be announced before the start, since it appears while the start-up is
    // still running.
    frame().messages.expect(QStringLiteral("There is no department added to your account.\n"
                                           "Please Contact IT Department to add department.[UserManager]\n\n"
                                           "Default department activated."));
    ASSERT_TRUE(start(QStringLiteral("N1")));
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    // The default department is XR again, this time marked as a default in the user's list of
    // sections.
    EXPECT_EQ(core::state().department.UserSectionNames[1], QStringLiteral("X-RAY - [Default Department]"));
    EXPECT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("XR"));
}

// Each setting as the table may hold it. A number 39 and above reads "0" when missing or
// empty; a word is no yes or no, so it changes nothing.
TEST_F(DbMainWindow, FeatureSettingsReadAsStoredAndShowOrHideTheirMenus)
{
    // One stored value and what the different readers make of it: a yes or no, a number, and the
    // visibility of menus.
    struct Case
    {
        std::optional<QString> value;
        bool on;            // the film panel (26), the inventory menu (42)
        qint16 printMode;   // 38
        bool menus;         // the professional-fee menus (39) and the Tools and Inventory menus (42)
    };
    // "3" shows the readings side by side: it counts as on, gives print mode 3 and leaves the
    // menus visible. "yes" is neither on nor a number, so the flags stay false and the mode 0, yet
    // the menus stay visible because nothing hides them.
    const Case cases[] = {
        {std::nullopt, false, 0, false},
        {QStringLiteral("0"), false, 0, false},
        {QStringLiteral("3"), true, 3, true},
        {QString(), false, 0, false},
        {QStringLiteral("yes"), false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.value_or(QStringLiteral("(missing)")).toStdString());
        restart();
        // Settings 40 and 41 are held at "0", so the cases differ only in 26, 38, 39 and 42.
        for (const int id : {26, 38, 39, 40, 41, 42})
            setting(id, id == 40 || id == 41 ? QStringLiteral("0") : c.value);
        // No one logs in here, so the session has no connection of its own and is lent the test's.
        // This must follow restart(), which resets the state.
        core::state().session.CurrentUser.SQLConnection = &db();
        frmMain &w = ui::form<frmMain>();
        w.LoadRisSettings();
        w.LoadLogInSettings();

        const core::FeatureSettings &ris = core::state().ris;
        EXPECT_EQ(ris.RisFilmPanel, c.on);
        EXPECT_EQ(ris.RisInventoryMenu, c.on);
        EXPECT_EQ(ris.RisResultPrintMode, c.printMode);
        EXPECT_EQ(visible("frmMain.cmdPF"), c.menus);
        EXPECT_EQ(visible("frmMain.DoctorPF"), c.menus);
        EXPECT_EQ(visible("frmMain.inv"), c.menus);
        EXPECT_EQ(visible("frmReportBrowser.btnMenu1(4)"), c.menus);
        EXPECT_EQ(visible("frmMain.cmbTools"), c.on);   // only a setting that reads as on shows it
        EXPECT_FALSE(visible("frmMain.cmbModifyRP"));
        // For a missing or empty value, 42 reads "0" while 26 below reads as empty. Qt treats a
        // null and an empty QString as equal, so either passes for 26.
        EXPECT_EQ(w.RisSettingValue(42), c.value.value_or(QString()).isEmpty() ? QStringLiteral("0") : *c.value);
        EXPECT_EQ(w.RisSettingValue(26), c.value.value_or(QString()));
    }
}

TEST_F(DbMainWindow, HospitalWithoutANameIsReportedAndTheStartUpGoesOn)
{
    // RIV is used because its in-patient caption differs from the usual one. Had the site code
    // still been read, the caption checked at the end would be "IPD Request Entry(F4)".
    db().execute("UPDATE patient_data.tbHospitalInfo SET Company = NULL, ClientName = 'RIV'");
    frame().messages.expect(QStringLiteral("Institution Information not set. (Company is missing @hosp.info)"));
    ASSERT_TRUE(start(QStringLiteral("E1")));
    EXPECT_EQ(frame().messages.shown().back().title, QStringLiteral("Radiology"));
    EXPECT_TRUE(core::state().hospital.SiteCode.isEmpty());   // read after the name
    EXPECT_EQ(commands().caption(QStringLiteral("frmMain.btnInRequest")), QStringLiteral("InPatient Request (F4)"));
}

TEST_F(DbMainWindow, LogOffThenLogInWritesTheNextUsersRowAndForgetsTheLastUser)
{
    ASSERT_TRUE(start(QStringLiteral("E1")));
    // A reference into the shared state, not a copy, so the checks after the log-off see what the
    // next log-in wrote.
    core::Session &session = core::state().session;
    ASSERT_EQ(logInRows().count(), 2);
    const qint64 secondRow = logInRows().integer(1, "LogSequence");
    EXPECT_EQ(session.LoginSequence, secondRow);
    // Values planted for E1 that E2 does not have; they must be gone after the change of user.
    session.UserDoctorID = QStringLiteral("D1");
    session.UserIsRadiologist = true;
    session.AdminEmployeeCode = QStringLiteral("ADMIN");

    // Queued before the log-off because Logout itself goes on to the next log-in.
    staff::logInWith(QStringLiteral("E2"), QStringLiteral("pw"));
    ui::form<frmMain>().Logout(false);

    const db::Recordset rows = logInRows();
    // Three rows and not four: the start wrote two, but a log-in after a log-off adds just one.
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.text(2, "EmployeeID"), QStringLiteral("E2"));
    EXPECT_EQ(rows.text(2, "Remarks"), QStringLiteral("LogIn:"));
    EXPECT_TRUE(rows.isNull(2, "LogOutDate"));
    // The log-in time comes from the current clock, so it is compared with a margin of a minute
    // either way.
    EXPECT_LE(qAbs(rows.dateTime(2, "LogInDate").secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(session.LoginSequence, rows.integer(2, "LogSequence"));
    EXPECT_EQ(session.UserEmployeeCode, QStringLiteral("E2"));
    EXPECT_TRUE(session.UserDoctorID.isEmpty());
    EXPECT_FALSE(session.UserIsRadiologist);
    EXPECT_TRUE(session.AdminEmployeeCode.isEmpty());
    EXPECT_NE(session.CurrentUser.SQLConnection, nullptr);
    // Compares addresses: the program's database must be the very connection the new session
    // holds, with the time limit of 120 seconds set on it again.
    EXPECT_EQ(&core::db(), session.CurrentUser.SQLConnection);
    EXPECT_EQ(core::db().commandTimeout(), 120);
    // Only the server knows this setting. PostgreSQL reports 120 seconds as "2min", which shows
    // that the limit reached the server and is not merely remembered by the connection object.
    if (database().onServer()) {
        EXPECT_EQ(core::db().query("SELECT current_setting('statement_timeout') AS t").text(0, "t"), QStringLiteral("2min"));
    }
    EXPECT_TRUE(ui::isLoaded<frmMain>());
    EXPECT_FALSE(frame().quit.quitCalled());
    // The components work on the new connection, not on the closed one.
    EXPECT_EQ(components::globals().Searcher->InitConnection.get(), &core::db());
    EXPECT_EQ(components::globals().CodeSearch->Connection.get(), &core::db());
}

TEST_F(DbMainWindow, ACancelledLogInAtStartUpEndsTheProgramWithoutAMessage)
{
    staff::cancelLogIn();
    ui::show(ui::form<frmMain>());
    EXPECT_FALSE(ui::isLoaded<frmMain>());
    // A cancelled log-in is a normal end with code 0; a failed start-up ends with 1.
    EXPECT_EQ(frame().quit.exitCode(), 0);
    EXPECT_EQ(core::state().session.CurrentUser.SQLConnection, nullptr);
    EXPECT_TRUE(logInRows().empty());
}

TEST_F(DbMainWindow, ACancelledLogInAfterALogOffEndsTheProgram)
{
    ASSERT_TRUE(start(QStringLiteral("E1")));
    staff::cancelLogIn();
    ui::form<frmMain>().Logout(false);
    EXPECT_FALSE(ui::isLoaded<frmMain>());
    EXPECT_EQ(frame().quit.exitCode(), 0);
    EXPECT_EQ(core::state().session.CurrentUser.SQLConnection, nullptr);
    // Still the two rows of the start: the cancelled log-in adds none.
    EXPECT_EQ(logInRows().count(), 2);
}

// A failure ends the program with one message; while the settings load, the message says so.
TEST_F(DbMainWindow, AStartUpFailureEndsTheProgramWithTheStartUpMessage)
{
    // The table to drop, and whether the failure then falls in the phase that loads the settings.
    struct Case
    {
        const char *missingTable;
        bool settingsPhase;
    };
    // The second case keeps the first one's missing table: it fails earlier.
    for (const Case c : {Case{"inventory.tbInvSwitch", false}, Case{"radiology.tbRisSettings", true}}) {
        SCOPED_TRACE(c.missingTable);
        restart();
        db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.missingTable)));
        frame().messages.expect(QString());
        staff::logInWith(QStringLiteral("E1"), QStringLiteral("pw"));
        ui::show(ui::form<frmMain>());

        EXPECT_FALSE(ui::isLoaded<frmMain>());
        EXPECT_EQ(frame().quit.exitCode(), 1);
        const ui::Message &shown = frame().messages.shown().back();
        EXPECT_EQ(shown.title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
        EXPECT_EQ(shown.icon(), ui::Critical);
        // Comparing the two truth values checks both directions: the settings failure must end
        // with this text and the earlier failure must not.
        EXPECT_EQ(shown.text.endsWith(QLatin1String(" Program Settings. ")), c.settingsPhase) << shown.text.toStdString();
        EXPECT_FALSE(shown.text.contains(QLatin1String("(CurrentUser)")));
    }
}

// The section's caption, and the codes some sites price a section under; the department's own
// code stays in CurrentRevenueID2.
TEST(MainWindow, SectionCaptionAndSiteCodesOfTheStartUpDepartment)
{
    struct Case
    {
        const char *site;
        const char *form;
        const char *revenue;
        const char *caption;
    };
    // The caption depends on the form alone, the revenue code on site and form together. OBULTRA
    // becomes O1 at KELDOS but PG at PYV, while MRI becomes MS at KELDOS and stays RI at PYV.
    // Lower-case "keldos" also keeps RI, so the site is matched by case. PET has no caption of its
    // own here and keeps the department's name.
    const Case cases[] = {
        {"KELDOS", "MRI", "MS", "MRI SECTION"},          {"KELDOS", "MAMMO", "MG", "MAMMOGRAPHY SECTION"},
        {"KELDOS", "OBULTRA", "O1", "OB ULTRASOUND SECTION"}, {"PYV", "OBULTRA", "PG", "OB ULTRASOUND SECTION"},
        {"PYV", "MRI", "RI", "MRI SECTION"},             {"keldos", "MRI", "RI", "MRI SECTION"},
        {"", "PET", "RI", "own name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.form);
        core::resetState();
        core::State &s = core::state();
        s.hospital.SiteCode = QLatin1String(c.site);
        s.hospital.HospitalName = QStringLiteral("H");
        s.department.CurrentDepartmentForm = QLatin1String(c.form);
        // Both codes start equal, so a site's replacement shows up as a difference between them.
        s.department.CurrentRevenueID = s.department.CurrentRevenueID2 = QStringLiteral("RI");
        s.department.CurrentSectionName = QStringLiteral("own name");
        frmMain &w = ui::form<frmMain>();
        w.SetSectionCaption();
        EXPECT_EQ(s.department.CurrentRevenueID, QLatin1String(c.revenue));
        EXPECT_EQ(s.department.CurrentRevenueID2, QStringLiteral("RI"));
        EXPECT_EQ(s.department.CurrentSectionName, QLatin1String(c.caption));
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Diagnostic Imaging - H : ") + QLatin1String(c.caption)));
    }
    // The state of the last case is still in place, so the hospital is "H". With unified sections
    // the title leaves out the " : section" part.
    core::state().setup.SetupUnifiedSections = true;
    ui::form<frmMain>().SetMainCaption();
    EXPECT_EQ(ui::form<frmMain>().windowTitle(), QStringLiteral("Diagnostic Imaging - H v.%1").arg(APP_VERSION));
}

// The report browser by site; PYV gets both its own captions and the hidden panel of every site
// but BIRNOX and QOVA.
TEST(MainWindow, ReportBrowserFollowsTheSite)
{
    struct Case
    {
        const char *site;
        bool radiologyReport;
        const char *censusCaption;
        const char *report21;
        bool inventoryButton;
        bool report17;
    };
    // Each site departs from the others in its own way: PYV brings back the inventory button, and
    // WOBE is the one that loses report 17.
    const Case cases[] = {
        {"BIRNOX", true, "Readers Fee", "", false, true},
        {"QOVA", true, "", "", false, true},
        {"ZERBU", false, "", "", false, true},
        {"PYV", false, "", "Referral Fee Report", true, true},
        {"TYX", false, "", "DAILY TRANSMITAL", false, true},
        {"WOBE", false, "", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        ui::commands().clear();
        // Set after the clear, which would otherwise wipe it. Starting from hidden makes it
        // visible that PYV switches the button on again while the other sites leave it off.
        ui::commands().setVisible(QStringLiteral("frmReportBrowser.btnMenu1(4)"), false);   // setting 42 off
        core::state().hospital.SiteCode = QLatin1String(c.site);
        ui::form<frmMain>().AdjustReportBrowser();
        EXPECT_EQ(visible("frmReportBrowser.pctRadiologyReport"), c.radiologyReport);
        EXPECT_EQ(commands().caption(QStringLiteral("frmReportBrowser.cmdOutpatientCensus")), QLatin1String(c.censusCaption));
        EXPECT_EQ(commands().caption(QStringLiteral("frmReportBrowser.cmdRadReport(21)")), QLatin1String(c.report21));
        EXPECT_EQ(visible("frmReportBrowser.btnMenu1(4)"), c.inventoryButton);
        EXPECT_EQ(visible("frmReportBrowser.cmdRadReport(17)"), c.report17);
    }
}

} // namespace
