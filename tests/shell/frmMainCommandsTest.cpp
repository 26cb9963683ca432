/*
 * Drives the main window's buttons, menu items and shortcut keys as a user would, and checks which
 * window or message each one brings up, what is passed to it and which users are refused. A
 * fixture logs employees with different rights in on a test database and shows the one main
 * window. Modal windows and messages run inside the click that causes them, so a test first queues
 * what the user will do or answer, then acts, then compares the list of shown windows. That list
 * grows through a test, so loops note its length before each case.
 */
#include "billing/frmBackLog.h"
#include "billing/frmCreditMemo.h"
#include "billing/frmReprint.h"
#include "core/State.h"
#include "films/frmBorrowedFilmStatus.h"
#include "films/frmFileNumbers.h"
#include "lookups/frmAdmittedER.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmCathLabCon.h"
#include "masters/frmChangeTitle.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmInvConsign.h"
#include "masters/frmRadiologist.h"
#include "platform/agent/Agent.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PlaceholderWindow.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmDateRangeWithID.h"
#include "reports/frmDoctorPF.h"
#include "reports/frmLedger.h"
#include "reports/frmPFStat.h"
#include "reports/frmReportBrowser.h"
#include "reports/frmUserLogs.h"
#include "requests/assessment/frmAssess.h"
#include "requests/assessment/frmAssessStatus.h"
#include "requests/assessment/frmVerifySlip.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "results/editor/frmInterpretBuild.h"
#include "scheduling/frmEditAppointment.h"
#include "scheduling/frmRequestFormPackage.h"
#include "scheduling/frmRequestPrinting.h"
#include "scheduling/frmScheduling.h"
#include "security/frmAccess.h"
#include "security/frmColorScheme.h"
#include "security/frmDeletePassword.h"
#include "security/frmSetup.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"
#include "security/UserRights.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "shell/frmMainCommands.h"
#include "sources/frmCSEntry.h"
#include "sources/frmNursingRequest.h"
#include "sources/frmPHEntry.h"
#include "sources/frmWalkInUpdate.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "worklists/frmChangeRequestDoc.h"
#include "worklists/frmRequestNumEntry.h"
#include "worklists/frmRequestStatus.h"
#include "worklists/frmStatusPatientList.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <optional>

namespace {

// Rights and settings reach the main window only through the commands it binds: a command that
// no control binds would be switched and never seen.
TEST(frmMainCommandNames, EveryNamedCommandIsBoundByTheWindow)
{
    // Building the window is enough to bind its controls: it is neither shown nor given a
    // logged-in user.
    const frmMain w;
    for (const char *command : frmMainCommand::All) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(ui::commands().isBound(QLatin1String(command)));
    }
}

TEST(frmMainCommandNames, EveryCommandTheRightsSwitchOffIsBound)
{
    const frmMain w;
    // The switching off comes before names() is read, so that the commands it touches are in the
    // registry's list even if no control has bound them. Such a command would then fail the check
    // below.
    ModFunc::DisableAllCommands();
    for (const QString &command : ui::commands().names()) {
        // Only the main window exists in this test, so another window's commands cannot be
        // expected to be bound.
        if (!command.startsWith(QLatin1String("frmMain.")))
            continue;
        SCOPED_TRACE(command.toStdString());
        EXPECT_TRUE(ui::commands().isBound(command));
    }
}

// The title most refusals of the main window are compared with. Some commands use their own, such
// as "Radiology" for the fee reports and "Message" for the turnaround time master, and their tests
// spell it out.
const QString ErrorTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");

// Queues the user's part in a modal window: look at it as it opens, then close it.
template <class W> std::function<void()> closes(std::function<void(W &)> look = {})
{
    // Calling closes only makes the script; calling its result queues it. The case tables can thus
    // hold scripts for later, while a test that wants it queued at once writes closes<W>()(). The
    // callback is copied into both lambdas because it runs long after this call has returned.
    return [look] {
        frame().windows.onShow<W>([look](W &window) {
            // Without an argument the callback is an empty std::function, and calling that would
            // throw.
            if (look)
                look(window);
            // The window is shown modally, so the command under test does not return until it is
            // closed.
            window.close();
        });
    };
}

// The in-patient window opens in a department without a setup row: its opening says the beyond
// regular hours setup is missing before it shows.
std::function<void()> closesInPatient()
{
    // Both parts are needed: the message comes while the window is opening, before there is a
    // window on screen to close.
    return [] {
        frame().messages.expect(QStringLiteral("Please provide setup for"));
        closes<frmInPatient>()();
    };
}

// The assessment's department (none in this fixture) has no mark-up settings: its opening says so
// and ends closed, the window never on screen (no window shows: the case's window is EndsClosed).
const char *const EndsClosed = "";
std::function<void()> closesAssessment()
{
    // No closing is queued, since the window is not shown and the unused script would be left for
    // a later window.
    return [] { frame().messages.expect(QStringLiteral("There was a problem loading markup values")); };
}

// While it lives, every window is closed as it opens and every message answered as Escape
// would: for commands that hand over to another part's gate, whose own windows and messages
// are not this test's business.
class AnyWindowOrMessage final : public ui::WindowRunner, public ui::MessageService
{
public:
    // Each setter returns the service it replaces, so building the object installs both halves and
    // remembers the test frame's own. From then on the frame neither lists nor checks what is
    // shown.
    AnyWindowOrMessage() : m_windows(ui::setWindowRunner(this)), m_messages(ui::setMessageService(this)) {}
    ~AnyWindowOrMessage() override
    {
        // The frame's runner and message service come back at the end of the scope, so its scripts
        // and its list of shown windows work again for the checks that follow.
        ui::setWindowRunner(m_windows);
        ui::setMessageService(m_messages);
    }
    // A copy would put the old services back when it died, while the first object still had to be
    // in charge.
    AnyWindowOrMessage(const AnyWindowOrMessage &) = delete;
    AnyWindowOrMessage &operator=(const AnyWindowOrMessage &) = delete;

    int runModal(QWidget &window) override
    {
        // Closing without showing, and reporting Rejected, is what a caller sees when the user
        // dismisses a dialog.
        window.close();
        return QDialog::Rejected;
    }
    // A modeless window is left unshown: its caller does not wait for a result, so there is
    // nothing to answer.
    void showModeless(QWidget &) override {}
    // The message itself knows what Escape means for its buttons, so no answer has to be scripted.
    ui::Answer show(QWidget *, const ui::Message &message) override { return message.escapeAnswer(); }

private:
    // Borrowed, not owned: the replaced services must outlive this object.
    ui::WindowRunner *m_windows;
    ui::MessageService *m_messages;
};

// The main window on screen without its start-up, a session logged in on the test's database,
// and employees of the imaging department: an administrator ("A"), a supervisor ("S"), a clerk
// with neither, a radiologist who may cancel verified results (right 35) and a technologist
// who may not.
class DbMainCommands : public DbSessionTest
{
protected:
    DbMainCommands()
    {
        // The five share the password "pw" and the department "IMG". logIn() relies on both, and
        // so do the tests that script a log-in at a gate.
        for (const char *employee : {"ADMIN", "SUP", "CLERK", "RAD", "TECH"})
            staff::addEmployee(db(), QLatin1String(employee), QStringLiteral("pw"), QStringLiteral("IMG"));
        staff::grantRight(db(), QStringLiteral("ADMIN"), QStringLiteral("A"));
        staff::grantRight(db(), QStringLiteral("SUP"), QStringLiteral("S"));
        // Rights are stored as one text with bars between the numbers. The technologist's "|4|350"
        // is a near miss on purpose: a plain text search for "|35" would find it there and let him
        // cancel results, so right 35 has to be matched as a whole entry.
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "RAD"}, {"EmployeeRights", "|4|35"}});
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "TECH"}, {"EmployeeRights", "|4|350"}});
        // A log-in made through a dialog gets a further connection to the same test database. The
        // session's own connection stays &db(), which the tests of the exit and of the
        // cancellation check.
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbMainCommands() override
    {
        // The windows are dropped while the database is still there. The connector's lambda points
        // to this fixture, so the earlier one has to be back before the fixture is destroyed.
        ui::windows().clear();
        clsCurrentUser::setConnector(m_previous);
    }

    // The employee's session, with his own open log-in row.
    void logIn(const QString &employee)
    {
        // The department code is set before the log-in, which is made for that department. A
        // failed ASSERT_TRUE leaves only this helper, not the test that called it, so the lines
        // after it are skipped and the test goes on with its failure recorded.
        core::Session &session = core::state().session;
        session.CurrentUser.PasswordDeptCode = QStringLiteral("IMG");
        ASSERT_TRUE(session.CurrentUser.logIn(employee, QStringLiteral("pw")));
        session.UserEmployeeCode = employee;
        // A refusal is noted in the row with this number, so it must be the row just added for
        // this employee.
        session.LoginSequence = addLogInRow(employee);
    }
    qint64 addLogInRow(const QString &employee)
    {
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", employee}, {"Remarks", "LogIn:"}});
        // The highest number is the new row's, as long as the numbers rise and the test is the
        // only writer.
        return db().query("SELECT MAX(LogSequence) AS seq FROM radiology.tbRadiology_UserLogin").integer(0, "seq");
    }
    QString remarksOf(const QString &employee)
    {
        // Takes the first row found, with no order given, so it is meant for an employee who has a
        // single log-in row in the test.
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = :employee",
                          {{":employee", employee}})
            .text(0, "Remarks");
    }

    // The main window, shown as the start-up leaves it and active, so its keys reach it.
    frmMain &window()
    {
        // The form is the same object at each call, so it is shown and activated once and later
        // calls just return it. Calling this again after a new log-in does not rebuild the window.
        frmMain &w = ui::form<frmMain>();
        if (!w.isVisible()) {
            w.show();
            w.activateWindow();
            // The result is dropped because most tests click controls and do not need the focus.
            // The test of the shortcut keys checks isActiveWindow() itself.
            static_cast<void>(QTest::qWaitForWindowActive(&w));
        }
        return w;
    }
    MainPanels &panels() { return *window().Panels; }

    QStringList shown() const { return frame().windows.shown(); }
    // The one message shown so far.
    const ui::Message &message() const
    {
        // For tests that expect a single message in all: a second one fails here even if the last
        // is right. Loops that gather several messages read the last entry of the list themselves.
        EXPECT_EQ(frame().messages.shown().size(), 1u);
        return frame().messages.shown().back();
    }

private:
    clsCurrentUser::Connector m_previous;
};

// Every command that opens a window without a check of its own, for an administrator.
TEST_F(DbMainCommands, EachCommandOpensItsWindowWithWhatItPasses)
{
    struct Case
    {
        const char *name;
        std::function<void(frmMain &)> act;
        // The name the case adds to the list of shown windows, or EndsClosed when none may appear.
        const char *window;
        std::function<void()> script;   // empty: the window is modeless
        // Runs after the command has returned, while a modeless window is still open. A modal
        // window is gone by then, so it is looked at in its closes script instead.
        std::function<void()> check = {};
    };
    // The rows name a control by pointer to member, so the table can be built before there is a
    // window. The control is looked up in the window's panels when the case runs.
    const auto button = [](QPushButton *MainPanels::*control) {
        return [control](frmMain &w) { (w.Panels->*control)->click(); };
    };
    // The same for menu items, which belong to the window itself and not to its panels.
    const auto menu = [](QAction *frmMain::*item) { return [item](frmMain &w) { (w.*item)->trigger(); }; };
    // The large buttons are an array and are named by index: 0 opens the worklist and 3 the report
    // browser.
    const auto main = [](int index) { return [index](frmMain &w) { w.Panels->cmdMain[std::size_t(index)]->click(); }; };
    const Case cases[] = {
        {"Results", main(0), "frmStatusPatientList", {}},
        {"Reports, owned by the main window", main(3), "frmReportBrowser", {},
         [] {
             // The transient parent is how Qt tells the window system that one window belongs to
             // another. It is read from the window handles, which exist because both windows are
             // on screen.
             EXPECT_EQ(ui::form<frmReportBrowser>().windowHandle()->transientParent(), ui::form<frmMain>().windowHandle());
         }},
        {"Package Charges", button(&MainPanels::cmdPackage), "frmRequestFormPackage",
         closes<frmRequestFormPackage>([](auto &w) { EXPECT_EQ(w.Mode, "CLINICAL_MODULE"); })},
        {"Prepaid Requests", button(&MainPanels::cmdPrepaid), "frmRequestFormPackage",
         closes<frmRequestFormPackage>([](auto &w) { EXPECT_EQ(w.Mode, "PREPAID_MODULE"); })},
        {"Scheduled Exams", button(&MainPanels::cmdScheduledRequests), "frmScheduling", closes<frmScheduling>()},
        {"Appointments, to show who came", button(&MainPanels::cmdAppoint), "frmEditAppointment",
         closes<frmEditAppointment>([](frmEditAppointment &w) {
             // The mode travels in the shared state and not in a member of the window. Its effect
             // is checked as well: Command1 is disabled, the edit button is hidden and the button
             // for marking a patient present is there.
             EXPECT_EQ(core::state().handover.AppointmentListMode, "SHOW");
             EXPECT_FALSE(w.Command1->isEnabled());
             EXPECT_TRUE(w.cmdEdit->isHidden());
             EXPECT_FALSE(w.cmdPresent->isHidden());
         })},
        {"Print Requests", button(&MainPanels::lblRequest), "frmRequestPrinting", closes<frmRequestPrinting>()},
        {"Request Status", button(&MainPanels::btnRequestStat), "frmRequestStatus", closes<frmRequestStatus>()},
        {"Request Status, the maintenance panel's picture", [](frmMain &w) { w.Panels->btnRequestStatus->click(); },
         "frmRequestStatus", closes<frmRequestStatus>()},
        {"cash assessment", button(&MainPanels::btnAssessment), EndsClosed, closesAssessment()},
        {"in-patient request", button(&MainPanels::btnInRequest), "frmInPatient", closesInPatient()},
        {"pharmacy request", button(&MainPanels::btnPHRequest), "frmPHEntry", closes<frmPHEntry>()},
        {"CSR request", button(&MainPanels::btnCSRequest), "frmCSEntry", closes<frmCSEntry>()},
        {"borrowed films' status", button(&MainPanels::btnBorrowedFilmsStatus), "frmBorrowedFilmStatus",
         closes<frmBorrowedFilmStatus>([](frmBorrowedFilmStatus &w) {
             EXPECT_EQ(w.lvwBorrowed->columnHeaderText(0), "RequestNum");
         })},
        {"Exams/Charges", button(&MainPanels::btnExam), "frmExamBuild", closes<frmExamBuild>()},
        {"Interpretation", button(&MainPanels::btnInterpretation), "frmInterpretBuild", closes<frmInterpretBuild>()},
        {"Doctor Tagging", button(&MainPanels::btnDefault), "frmRadiologist",
         closes<frmRadiologist>([](auto &w) { EXPECT_EQ(w.windowTitle(), "Tag Doctor as"); })},
        {"Films", button(&MainPanels::btnFilms), "frmBuildFilms", closes<frmBuildFilms>()},
        {"Verify Rights", button(&MainPanels::cmdVerifyRights), "frmVerifyRights", closes<frmVerifyRights>()},
        {"User Logs", button(&MainPanels::cmdUserlogs), "frmUserLogs", closes<frmUserLogs>()},
        {"Scheduling", button(&MainPanels::cmdAppointment), "frmScheduling", closes<frmScheduling>()},
        {"Receivable Entry", button(&MainPanels::cmdReceivableEntry), "frmReceivableSearch",
         closes<frmReceivableSearch>()},
        {"User Access Rights", button(&MainPanels::cmdUserRights), "frmUserRights", closes<frmUserRights>()},
        {"Inpatient Census", button(&MainPanels::cmdCensus), "frmCensus", closes<frmCensus>()},
        {"File Numbers Inquiry", button(&MainPanels::cmdFileNumbers), "frmFileNumbers", closes<frmFileNumbers>()},
        {"Patient's Ledger", button(&MainPanels::cmdLedger), "frmLedger", closes<frmLedger>()},
        {"Slip Verification", button(&MainPanels::cmdSlip), "frmVerifySlip", closes<frmVerifySlip>()},
        {"Charge Slip Duplicate", button(&MainPanels::cmdDuplicate), "frmReprint", {}},
        {"Walk-in Master File", button(&MainPanels::cmdWalkInUpdate), "frmWalkInUpdate", closes<frmWalkInUpdate>()},
        {"Assessment Status", button(&MainPanels::btnAssessmentStatus), "frmAssessStatus", closes<frmAssessStatus>()},
        {"Manual Posting", button(&MainPanels::btnRequestEntry), "frmBackLog", closes<frmBackLog>()},
        {"Default Radiologist", menu(&frmMain::mnuDefault), "frmDefaultRadio",
         closes<frmDefaultRadio>([](auto &w) { EXPECT_EQ(w.windowTitle(), "Default Radiologist"); })},
        {"Request Form/Chargeslip Duplicate", menu(&frmMain::mnuRequestForm), "frmReprint", {}},
        {"Patient Ledger", menu(&frmMain::mnuPatientLedger), "frmLedger", closes<frmLedger>()},
        {"Radiology Setup", menu(&frmMain::mnuSetup), "frmSetup", closes<frmSetup>()},
        {"User Settings", menu(&frmMain::mnuUser), "frmUserRights", closes<frmUserRights>()},
        {"Color Scheme", menu(&frmMain::mnuColorScheme), "frmColorScheme", closes<frmColorScheme>()},
        {"Consolidated Patient Search", menu(&frmMain::mnuConsolidated), "frmAdmittedER", closes<frmAdmittedER>()},
        {"Assessment Entry", menu(&frmMain::mnuAssessment), EndsClosed, closesAssessment()},
        {"In Patient Entry", menu(&frmMain::mnuInPatient), "frmInPatient", closesInPatient()},
        {"Pharmacy Request", menu(&frmMain::mnuPharmacyRequest), "frmPHEntry", closes<frmPHEntry>()},
        {"CSR Request", menu(&frmMain::mnuCSRRequest), "frmCSEntry", closes<frmCSEntry>()},
        {"Result Entry", menu(&frmMain::mnuResultEntry), "frmStatusPatientList", {}},
        {"Credit Memo", menu(&frmMain::mnuCreditMemo), "frmCreditMemo", closes<frmCreditMemo>()},
        {"Doctor PF", menu(&frmMain::DoctorPF), "frmDoctorPF", closes<frmDoctorPF>()},
        {"Doctor PF Report", menu(&frmMain::DoctorPFReport), "frmDateRangeWithID",
         closes<frmDateRangeWithID>([](auto &w) { EXPECT_EQ(w.ReportCode, "DOCTORPF"); })},
        {"Edit Reffering Physician", menu(&frmMain::cmbModifyRP), "frmChangeRequestDoc", closes<frmChangeRequestDoc>()},
        {"Add Consignment (CathLab)", menu(&frmMain::cmbCathAdd), "frmCathLabCon",
         closes<frmCathLabCon>([](auto &w) { EXPECT_EQ(w.windowTitle(), "Add Consignment Items"); })},
        {"Inventory Add Consignment to Report", menu(&frmMain::invConsign), "frmInvConsign",
         closes<frmInvConsign>([](auto &w) { EXPECT_EQ(w.windowTitle(), "Inventory Add Consignment"); })},
        {"Doctor Title", menu(&frmMain::cmbDp), "frmChangeTitle",
         closes<frmChangeTitle>([](auto &w) { EXPECT_EQ(w.windowTitle(), "Doctor's Title and Position"); })},
    };
    // The administrator is needed because the table includes the rights, log and setup windows,
    // which refuse a user without right A.
    logIn(QStringLiteral("ADMIN"));
    frmMain &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case. With 7 windows shown so far, a case that opens one must end at
        // exactly 8; a second window behind the first would make it 9.
        const qsizetype before = shown().size();
        if (c.script)
            c.script();
        c.act(w);
        // Looks at the first character: EndsClosed is an empty text, so its cases take the other
        // branch, where the list must not have grown and the assessment window must not be left
        // loaded.
        if (*c.window) {
            ASSERT_EQ(shown().size(), before + 1);
            EXPECT_EQ(shown().back(), QLatin1String(c.window));
        } else {
            EXPECT_EQ(shown().size(), before);
            EXPECT_FALSE(ui::isLoaded<frmAssess>());
        }
        // Has to come before the clean-up below, which closes the modeless window it looks at.
        if (c.check)
            c.check();
        // A closing that was queued but not used is reported in the case it belongs to, not
        // carried into the next.
        frame().windows.verify();
        // A modeless window left open would only come to the front at its next opening.
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != &w && other->isVisible())
                other->close();
    }
    // Only the in-patient and assessment windows' own openings speak: their department has no setup.
    for (const ui::Message &shownMessage : frame().messages.shown())
        EXPECT_TRUE(shownMessage.text.startsWith(QStringLiteral("Please provide setup for"))
                    || shownMessage.text.startsWith(QStringLiteral("There was a problem loading markup values")))
            << shownMessage.text.toStdString();
}

TEST_F(DbMainCommands, OldReportsPassTheirReportCodes)
{
    // Two report windows serve all of these menu items. What tells the reports apart is the code,
    // which the menu item sets before it opens the window.
    struct Case
    {
        QAction *frmMain::*item;
        const char *code;
        // True when the item opens frmDaily, which finds its code in the shared state's
        // DailyReportCode. False when it opens frmDateRange, which has the code in its own
        // ReportCode member.
        bool daily;
    };
    const Case cases[] = {
        {&frmMain::mnuReportAudit, "auditqova", false},
        {&frmMain::mnuReportIncome, "incomeqova", false},
        {&frmMain::mnuProfessional, "professional", false},
        {&frmMain::mnuGrossIncome, "GROSSINCOME", false},
        {&frmMain::mnuDailySummaryOPD, "DAILYSUMMARY_OPD", false},
        {&frmMain::mnuReportStat, "statqova", false},
        {&frmMain::mnuReportStatDoctor, "statdocqova", false},
        {&frmMain::mnuDailyProfFees2, "DAILYPROFFEES", true},
        {&frmMain::mnuUnPF, "UNPROFFEES", false},
        {&frmMain::mnuReportDoctorContribution, "doctorcontribution", false},
        {&frmMain::mnuDischargePF, "DAILYDISCHARGEPF", true},
        {&frmMain::mnuDailyDischargeList, "DAILYDISCHARGE", true},
        {&frmMain::mnuDischargeNotice, "DISCHARGENOTICE", true},
        {&frmMain::mnuDiagnostic, "DIAGNOSTICLOG", false},
    };
    // Nobody is logged in: these items open their windows without asking for a right.
    frmMain &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Filled by the callback while the window is open. Reading the code only after the trigger
        // would not show that it was set in time for the window.
        QString seen;
        if (c.daily)
            closes<frmDaily>([&seen](frmDaily &) { seen = core::state().handover.DailyReportCode; })();
        else
            closes<frmDateRange>([&seen](frmDateRange &range) { seen = range.ReportCode; })();
        (w.*c.item)->trigger();
        // If the wrong one of the two windows opened, its script would not have run and the text
        // would still be empty.
        EXPECT_EQ(seen, QLatin1String(c.code));
        // The code stays for the window's next opening.
        EXPECT_EQ(c.daily ? core::state().handover.DailyReportCode : ui::form<frmDateRange>().ReportCode,
                  QLatin1String(c.code));
    }
}

// The administration windows ask the session; a clerk is refused with their own messages, and
// the rights editor is refused from the menu as from its button.
TEST_F(DbMainCommands, AdministrationWindowsRefuseAUserWithoutTheRight)
{
    // The text and the icon are given per case because the setup window refuses with its own
    // wording and the critical icon, while the other four share "Access Denied!" and the
    // exclamation mark.
    struct Case
    {
        const char *name;
        std::function<void(frmMain &)> act;
        const char *text;
        ui::Style icon;
    };
    const Case cases[] = {
        {"Verify Rights", [](frmMain &w) { w.Panels->cmdVerifyRights->click(); }, "Access Denied!", ui::Exclamation},
        {"User Logs", [](frmMain &w) { w.Panels->cmdUserlogs->click(); }, "Access Denied!", ui::Exclamation},
        {"User Access Rights", [](frmMain &w) { w.Panels->cmdUserRights->click(); }, "Access Denied!", ui::Exclamation},
        {"User Settings", [](frmMain &w) { w.mnuUser->trigger(); }, "Access Denied!", ui::Exclamation},
        {"Radiology Setup", [](frmMain &w) { w.mnuSetup->trigger(); }, "System Settings Access Denied!", ui::Critical},
    };
    // The supervisor holds right S, which opens the receivable entry but none of these windows.
    logIn(QStringLiteral("SUP"));
    frmMain &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before the command runs, since the message is answered inside the click.
        frame().messages.expect(QLatin1String(c.text));
        c.act(w);
        const ui::Message &shown = frame().messages.shown().back();
        EXPECT_EQ(shown.text, QLatin1String(c.text));
        EXPECT_EQ(shown.icon(), c.icon);
        EXPECT_EQ(shown.buttons(), ui::Ok);
        EXPECT_EQ(shown.title, ErrorTitle);
    }
    // Checked once after the loop: the list would still hold a window that any of the cases had
    // opened.
    EXPECT_TRUE(shown().empty());
}

// Goes through the three kinds of user with one main window. The window stays while the session
// changes, so the right has to be asked at the click and cannot be remembered from the building of
// the window.
TEST_F(DbMainCommands, ReceivableEntryOpensForRightAOrRightS)
{
    struct Case
    {
        const char *employee;
        bool opens;
    };
    for (const Case c : {Case{"ADMIN", true}, Case{"SUP", true}, Case{"CLERK", false}}) {
        SCOPED_TRACE(c.employee);
        logIn(QLatin1String(c.employee));
        frmMain &w = window();
        const qsizetype before = shown().size();
        // Either a closing or a message is queued, never both, so a wrong decision meets something
        // the test has not prepared for.
        if (c.opens)
            closes<frmReceivableSearch>()();
        else
            frame().messages.expect(QStringLiteral("Unauthorized Access."));
        w.Panels->cmdReceivableEntry->click();
        EXPECT_EQ(shown().size(), before + (c.opens ? 1 : 0));
    }
    // message() also requires that there was one message in all, so neither the administrator nor
    // the supervisor was refused on the way.
    const ui::Message &refusal = message();
    EXPECT_EQ(refusal.text, "Unauthorized Access.");
    EXPECT_EQ(refusal.icon(), ui::Critical);
    EXPECT_EQ(refusal.title, ErrorTitle);
}

// The password dialog, then right 1 of the logged-in user. "Professional Fees" passes its code
// to the date-range window and takes it back whatever the outcome.
TEST_F(DbMainCommands, ProfessionalFeesAskForThePasswordAndRightOne)
{
    // Both conditions must hold, the password and the right. Each report is tried with both and
    // with either one lacking.
    struct Case
    {
        const char *name;
        // True for the professional fees, which open the date-range window; false for the fee
        // status, which opens frmPFStat and passes no report code.
        bool report;
        bool password;
        bool rightOne;
        const char *window;   // nullptr: refused
    };
    const Case cases[] = {
        {"fees, password and right", true, true, true, "frmDateRange"},
        {"fees, password without right", true, true, false, nullptr},
        {"fees, dialog closed without a password", true, false, true, nullptr},
        {"status, password and right", false, true, true, "frmPFStat"},
        {"status, password without right", false, true, false, nullptr},
        {"status, no password", false, false, true, nullptr},
    };
    frmMain &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Right 1 is set directly in the shared state, so no employee has to be logged in for
        // these cases.
        core::state().rights.RightRequestEntry = c.rightOne;
        QString remark;
        QString codeAsked;
        // Stands in for the user at the password dialog. It notes the remark he would read and the
        // report code at that moment, then sets the dialog's outcome by hand; closes shuts the
        // dialog afterwards.
        closes<frmDeletePassword>([&](frmDeletePassword &dialog) {
            remark = dialog.lblRemarks->text();
            codeAsked = ui::form<frmDateRange>().ReportCode;
            dialog.OKProceed = c.password;
        })();
        QString codeShown;
        // The second window's script is queued behind the dialog's. When the case ends in a
        // refusal, a message is expected in its place.
        if (c.window && c.report)
            closes<frmDateRange>([&codeShown](frmDateRange &range) { codeShown = range.ReportCode; })();
        else if (c.window)
            closes<frmPFStat>()();
        else
            frame().messages.expect(QStringLiteral("Insufficient User Rights."));
        const qsizetype before = shown().size();

        (c.report ? w.mnuDailyProfFees : w.mnuPFStat)->trigger();

        EXPECT_EQ(remark, "User Login Information needed.");
        // The fees' code is already in the date-range window while the password is being asked.
        // For the status report it must be empty, which also shows that no earlier case left it
        // behind.
        EXPECT_EQ(codeAsked, c.report ? "PROFFEES" : "");
        // The dialog itself counts as one window. A passing case adds the report's window and ends
        // at two more than before; a refused case ends at one more.
        EXPECT_EQ(shown().size(), before + (c.window ? 2 : 1));
        if (c.window) {
            EXPECT_EQ(shown().back(), QLatin1String(c.window));
        }
        if (c.window && c.report) {
            EXPECT_EQ(codeShown, "PROFFEES");
        }
        // The code is taken back after a refusal as well as after the report. A code left behind
        // would still be there at the window's next opening.
        EXPECT_TRUE(ui::form<frmDateRange>().ReportCode.isEmpty());
        // The dialog's own remark is back for its next showing.
        EXPECT_EQ(ui::form<frmDeletePassword>().lblRemarks->text(), frmDeletePassword::DefaultRemark);
        if (!c.window) {
            const ui::Message &refusal = frame().messages.shown().back();
            // This refusal differs from the others in the file: it has no icon, and its title is
            // "Radiology".
            EXPECT_EQ(refusal.icon(), ui::NoIcon);
            EXPECT_EQ(refusal.title, "Radiology");
        }
    }
}

// "Professional Fee Status" with the real dialog: the administrator's session, a verifier's code
// and password typed into it. A code that may not verify is refused in the dialog, and closing
// it ends in the caller's refusal.
TEST_F(DbMainCommands, ProfessionalFeeStatusTakesAVerifiersPassword)
{
    // The verifier has a password of his own, different from the administrator's, so the session's
    // password cannot be what lets the dialog pass.
    staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
    staff::saveRights(db(), QStringLiteral("VER"), QStringLiteral("|6"));
    staff::addEmployee(db(), QStringLiteral("VER"), QStringLiteral("radio pw"), QStringLiteral("IMG"));
    staff::setVerificationLists(db(), false);
    logIn(QStringLiteral("ADMIN"));
    core::state().department.CurrentRevenueID2 = QStringLiteral("XR");
    // The session holds right 1 in both cases, so the check after the dialog always passes and
    // only the code and password typed in decide the outcome.
    core::state().rights.RightRequestEntry = true;
    frmMain &w = window();
    // The clerk's password is right as well, so his refusal comes from his lacking the right to
    // verify and not from a wrong password.
    for (const auto &[code, passes] : {std::pair{"VER", true}, std::pair{"CLERK", false}}) {
        SCOPED_TRACE(code);
        // The code is captured under a new initializer because a structured binding cannot be
        // captured by name in C++17. It also becomes a QLatin1String, which the comparison below
        // needs.
        frame().windows.onShow<frmDeletePassword>([code = QLatin1String(code)](frmDeletePassword &dialog) {
            dialog.txtUserID->setText(code);
            QTest::keyClicks(dialog.txtPassword, code == QLatin1String("VER") ? QStringLiteral("radio pw")
                                                                                : QStringLiteral("pw"));
            QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
            // Return closes the dialog when the code is accepted. After a refusal it stays open
            // for another try, and without Escape the modal call would not come back.
            if (dialog.isVisible())
                QTest::keyClick(dialog.txtPassword, Qt::Key_Escape);
        });
        if (passes) {
            closes<frmPFStat>()();
        } else {
            // Two messages in this order: the dialog's own while it is still open, then the
            // caller's once the dialog has been closed without success.
            frame().messages.expect(QStringLiteral("User Name or Password may not be valid!"));
            frame().messages.expect(QStringLiteral("Insufficient User Rights."));
        }
        w.mnuPFStat->trigger();
        frame().messages.verify();
        // For the clerk the dialog stays the last window shown, so the report did not open behind
        // the refusal.
        EXPECT_EQ(shown().back(), passes ? "frmPFStat" : "frmDeletePassword");
    }
}

// The password comes first, then the right. The administrator is refused without the password, and
// the supervisor is refused with it, since right S does not count for this window.
TEST_F(DbMainCommands, TurnaroundTimeMasterAsksForTheOutPatientPasswordThenRightA)
{
    struct Case
    {
        const char *employee;
        bool password;
        bool opens;
    };
    const Case cases[] = {{"ADMIN", true, true}, {"ADMIN", false, false}, {"SUP", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.employee) + (c.password ? " with password" : " without"));
        logIn(QLatin1String(c.employee));
        frmMain &w = window();
        // Sets the result of the password dialog directly, so no stored out-patient password is
        // needed.
        closes<frmAccess>([&c](frmAccess &access) { access.CanAccess = c.password; })();
        if (c.opens)
            closes<frmBuildTAT>([](frmBuildTAT &tat) {
                EXPECT_EQ(tat.lblTitle->text(), "Build File - Radiology Turn Around Time");
            })();
        else
            frame().messages.expect(QStringLiteral("Access Denied!"));
        w.mnuTat->trigger();
        // A refused case ends with the password dialog as the last window, whichever of the two
        // conditions was lacking.
        EXPECT_EQ(shown().back(), c.opens ? "frmBuildTAT" : "frmAccess");
        if (!c.opens) {
            EXPECT_EQ(frame().messages.shown().back().title, "Message");
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::Exclamation);
        }
    }
}

// Answers the button's question with No, then with Yes. The first round has to leave the program
// as it was.
TEST_F(DbMainCommands, ExitAsksFirstAndTheMenuDoesNot)
{
    frmMain &w = window();
    frame().messages.expect(QStringLiteral("Want to Exit Program?"), ui::Answer::No);
    w.Panels->cmdExit->click();
    const ui::Message &question = message();
    EXPECT_EQ(question.buttons(), ui::YesNo);
    EXPECT_EQ(question.icon(), ui::Question);
    EXPECT_EQ(question.title, ErrorTitle);
    EXPECT_FALSE(frame().quit.quitCalled());
    EXPECT_TRUE(w.isVisible());
    // The session still has its connection, so the log-off did not begin before the question was
    // answered.
    EXPECT_EQ(core::state().session.CurrentUser.SQLConnection, &db());

    frame().messages.expect(QStringLiteral("Want to Exit Program?"), ui::Answer::Yes);
    w.Panels->cmdExit->click();
    // The exit code is set by the quit itself: 0 means that the program ended normally and not
    // through a failure.
    EXPECT_EQ(frame().quit.exitCode(), 0);
}

TEST_F(DbMainCommands, TheExitMenuEndsWithoutAQuestion)
{
    window().mnuExit->trigger();
    EXPECT_EQ(frame().quit.exitCode(), 0);
    // No answer was queued, and the list confirms that no message came up at all.
    EXPECT_TRUE(frame().messages.shown().empty());
}

// The cancellation of verified results: whoever logs in at the gate cancels, when he holds
// right 35; the clerk's session stays as it was either way.
TEST_F(DbMainCommands, CancelResultAsksForTheLogInOfWhoCancels)
{
    // The case names the person who logs in at the gate, not the session's user, who is the clerk
    // throughout. The clerk has no right to cancel, so a gate that looked at the session would
    // refuse the radiologist too.
    struct Case
    {
        const char *name;
        std::function<void(frmMain &)> act;
        // The site code matters only for the menu item and only as "WOBE" in capitals. The button
        // asks for a log-in at WOBE as elsewhere, and so does the menu at a site called "wobe".
        const char *site;
        const char *who;
        bool opens;
    };
    const auto button = [](frmMain &w) { w.Panels->cmdDeleteResult->click(); };
    const auto menu = [](frmMain &w) { w.mnuCancelResult->trigger(); };
    const Case cases[] = {
        {"button, radiologist", button, "WOBE", "RAD", true},
        {"button, technologist", button, "", "TECH", false},
        {"menu, radiologist", menu, "", "RAD", true},
        {"menu at a site named alike", menu, "wobe", "TECH", false},
    };
    // The technologist's refusals are written to his own log-in row, so one must exist before he
    // is refused.
    addLogInRow(QStringLiteral("TECH"));
    logIn(QStringLiteral("CLERK"));
    frmMain &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().hospital.SiteCode = QLatin1String(c.site);
        staff::logInWith(QLatin1String(c.who), QStringLiteral("pw"));
        QString cancelledBy;
        if (c.opens)
            closes<frmRequestNumEntry>([&cancelledBy](frmRequestNumEntry &entry) { cancelledBy = entry.CancelledBy; })();
        else
            frame().messages.expect(QStringLiteral("Access Denied!"));
        c.act(w);
        // In a refused case the entry window does not open, so the text keeps its empty starting
        // value.
        EXPECT_EQ(cancelledBy, c.opens ? QLatin1String(c.who) : QLatin1String(""));
        EXPECT_EQ(core::state().session.CurrentUser.employeecode, "CLERK");
        // The log-in at the gate must not replace the session: the clerk stays the current user,
        // on the connection he had.
        EXPECT_EQ(core::state().session.CurrentUser.SQLConnection, &db());
    }
    // The technologist was refused twice, once from the button and once from the menu, and each
    // time a note was added to the same row. The clerk's row has none, although the refusals
    // happened in his session.
    EXPECT_EQ(remarksOf(QStringLiteral("TECH")), "LogIn:Tried opening cancel result.; Tried opening cancel result.; ");
    EXPECT_EQ(remarksOf(QStringLiteral("CLERK")), "LogIn:");
}

// At WOBE the menu asks the session instead, and a refusal goes to the logged-in user's log.
TEST_F(DbMainCommands, CancelResultMenuAtWobeAsksTheSession)
{
    core::state().hospital.SiteCode = QStringLiteral("WOBE");
    // No log-in is scripted in this test, because at this site the menu does not ask for one: the
    // administrator who is already logged in becomes the one who cancels.
    logIn(QStringLiteral("ADMIN"));
    QString cancelledBy;
    closes<frmRequestNumEntry>([&cancelledBy](frmRequestNumEntry &entry) { cancelledBy = entry.CancelledBy; })();
    window().mnuCancelResult->trigger();
    EXPECT_EQ(cancelledBy, "ADMIN");

    // A new log-in on the same main window, with a log row of its own for the clerk. The refusal
    // has to land in that row and not in the administrator's.
    logIn(QStringLiteral("CLERK"));
    frame().messages.expect(QStringLiteral("Access Denied!"));
    window().mnuCancelResult->trigger();
    const ui::Message &refusal = message();
    EXPECT_EQ(refusal.icon(), ui::Exclamation);
    EXPECT_EQ(refusal.title, ErrorTitle);
    EXPECT_EQ(remarksOf(QStringLiteral("CLERK")), "LogIn:Tried opening cancel result.; ");
    EXPECT_EQ(remarksOf(QStringLiteral("ADMIN")), "LogIn:");
    // One window in all: neither round showed a log-in dialog, and the refused one did not open
    // the entry window.
    EXPECT_EQ(shown(), QStringList({"frmRequestNumEntry"}));
}

// The announcing character falls silent; the button shows the hourglass while the queue is
// open, the menu does not.
TEST_F(DbMainCommands, PendingRequestsOpenTheWardQueue)
{
    frmMain &w = window();
    w.Agent1->Load(QStringLiteral("Bonzi"), QStringLiteral("Bonzi.png"));
    // The pointer refers to the character that Agent1 holds. It is set by hand because the window
    // is shown without the start-up.
    w.BonziCharacter = &w.Agent1->Characters(QStringLiteral("Bonzi"));
    for (const bool fromButton : {true, false}) {
        // The count goes on through both rounds, so each round compares with its own starting
        // value.
        const int stops = frame().speech.stops;
        SCOPED_TRACE(fromButton ? "button" : "menu");
        bool hourglass = false;
        closes<frmNursingRequest>([&hourglass](frmNursingRequest &) {
            // Looked at while the queue is open, since the hourglass is gone again once the click
            // returns. overrideCursor() is null when no cursor is set, so it is tested before its
            // shape is read.
            hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        })();
        if (fromButton)
            w.Panels->cmdPendingReq->click();
        else
            w.mnuPendingRequest->trigger();
        EXPECT_EQ(hourglass, fromButton);
        // Override cursors are stacked in Qt: one that was set and not taken back would stay over
        // the whole program.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // One stop for each opening, from the menu as well as from the button.
        EXPECT_EQ(frame().speech.stops, stops + 1);
    }
}

// A character stays on top of every window; its double-click opens its list from the main window
// only, as the button and F7 do, never over a window the clerk is working in.
TEST_F(DbMainCommands, ACharacterOpensItsListOnlyFromTheMainWindow)
{
    frmMain &w = window();
    w.Agent1->Load(QStringLiteral("Bonzi"), QStringLiteral("Bonzi.png"));
    w.BonziCharacter = &w.Agent1->Characters(QStringLiteral("Bonzi"));
    closes<frmNursingRequest>()();
    // The signal is sent by hand in place of a real double-click. The window opens and is closed
    // by the script before this line returns, so the list can be checked right after it.
    Q_EMIT w.Agent1->DblClick(QStringLiteral("Bonzi"));
    EXPECT_EQ(shown(), QStringList({"frmNursingRequest"}));

    // Sends both characters' double-clicks while the queue is open as a modal window, then closes
    // it. No other script is queued, so any further window would have no one to close it.
    frame().windows.onShow<frmNursingRequest>([&w](frmNursingRequest &queue) {
        for (const char *character : {"Bonzi", "merlin"})
            Q_EMIT w.Agent1->DblClick(QLatin1String(character));
        queue.close();
    });
    ui::showModal(ui::form<frmNursingRequest>());
    // The second entry is the one opened by showModal above; a double-click that got through would
    // have added a third.
    EXPECT_EQ(shown(), QStringList({"frmNursingRequest", "frmNursingRequest"})) << "nothing opens over it";
}

// Both buttons go through the same gate and tell it their purpose in FilmAdjustOrWaste. The test
// looks only at that number, not at what the gate then does.
TEST_F(DbMainCommands, FilmButtonsTellTheFilmGateWhichWindowTheyWant)
{
    frmMain &w = window();
    qint16 inventory = 0;
    qint16 adjustment = 0;
    {
        // Lives to the end of the block, so that the gate's windows and messages pass without
        // scripts. The number is read after each click because the second click overwrites it.
        const AnyWindowOrMessage gate;
        w.Panels->btnWaste->click();
        inventory = w.FilmAdjustOrWaste;
        w.Panels->btnAdjust->click();
        adjustment = w.FilmAdjustOrWaste;
    }
    EXPECT_EQ(inventory, 2);
    EXPECT_EQ(adjustment, 1);
}

// First runs the command with no component loaded, which gives a message, then with a small one of
// the test's own that counts its calls.
TEST_F(DbMainCommands, InventoryAdjustmentUsesTheComponentOrSaysItIsMissing)
{
    frmMain &w = window();
    frame().messages.expect(QStringLiteral("the inventory component is loaded only when the program starts"));
    w.cmdInventory->trigger();
    EXPECT_EQ(message().title, ErrorTitle);

    struct Inventory final : Stockwell::clsInventory
    {
        void setconnection(const core::SessionUser &) override {}
        void Adjust() override { ++adjusted; }
        int adjusted = 0;
    };
    auto component = std::make_unique<Inventory>();
    // The reference is taken before the move: afterwards the pointer is empty and the component
    // belongs to the globals, but the object itself stays where it is.
    Inventory &inventory = *component;
    components::globals().InventoryComponent = std::move(component);
    w.cmdInventory->trigger();
    EXPECT_EQ(inventory.adjusted, 1);
    // Still the one message from the first attempt: with a component in place the command does not
    // speak.
    EXPECT_EQ(frame().messages.shown().size(), 1u);
}

// The keys of the menus and of the buttons' captions, pressed on the main window.
TEST_F(DbMainCommands, ShortcutKeysReachTheirCommands)
{
    struct Case
    {
        const char *name;
        // The key is held as a plain number and turned back into a Qt::Key when it is pressed.
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *window;   // or nullptr: the menu item below is triggered, its gate's windows closed
        std::function<void()> script;
        // Set only for keys whose command leads into another gate. For these the test counts the
        // item's triggered signal and does not look at windows.
        QAction *frmMain::*item = nullptr;
    };
    const Case cases[] = {
        {"F2", Qt::Key_F2, Qt::NoModifier, "frmPHEntry", closes<frmPHEntry>()},
        {"F3", Qt::Key_F3, Qt::NoModifier, "frmCSEntry", closes<frmCSEntry>()},
        {"F4", Qt::Key_F4, Qt::NoModifier, "frmInPatient", closesInPatient()},
        {"F5", Qt::Key_F5, Qt::NoModifier, nullptr, {}, &frmMain::mnuOutPatient},
        {"F6", Qt::Key_F6, Qt::NoModifier, EndsClosed, closesAssessment()},
        {"F7", Qt::Key_F7, Qt::NoModifier, "frmNursingRequest", closes<frmNursingRequest>()},
        {"F8", Qt::Key_F8, Qt::NoModifier, nullptr, {}, &frmMain::mnuRequestCancellation},
        {"F11", Qt::Key_F11, Qt::NoModifier, "frmStatusPatientList", {}},
        {"F12", Qt::Key_F12, Qt::NoModifier, "frmSetup", closes<frmSetup>()},
        {"Ctrl+L", Qt::Key_L, Qt::ControlModifier, nullptr, {}, &frmMain::mnuLock},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, "frmReprint", {}},
    };
    logIn(QStringLiteral("ADMIN"));
    frmMain &w = window();
    // Shortcuts go to the active window. Without this check a missing focus would look like a key
    // that does nothing, in every case.
    ASSERT_TRUE(w.isActiveWindow());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = shown().size();
        if (c.script)
            c.script();
        // A pointer, because a spy cannot exist without a signal to watch and only some cases have
        // one.
        std::unique_ptr<QSignalSpy> spy;
        // Put in place only for the cases with an item. In the others it would take the windows
        // away from the frame, and their scripts and the list of shown windows would stay unused.
        std::optional<AnyWindowOrMessage> gate;
        if (c.item) {
            spy = std::make_unique<QSignalSpy>(w.*c.item, &QAction::triggered);
            gate.emplace();
        }
        QTest::keyClick(&w, Qt::Key(c.key), c.modifiers);
        // Taken away right after the key, so that the frame's own services are back for the checks
        // below. With no gate in place this does nothing.
        gate.reset();
        // Three kinds of case: an empty name means no window may appear, a name means that window
        // and no other, and a null pointer means one trigger of the item. The pointer is tested
        // before its first character is read.
        if (c.window && !*c.window) {
            EXPECT_EQ(shown().size(), before);
            EXPECT_FALSE(ui::isLoaded<frmAssess>());
        } else if (c.window) {
            ASSERT_EQ(shown().size(), before + 1);
            EXPECT_EQ(shown().back(), QLatin1String(c.window));
        } else {
            EXPECT_EQ(spy->count(), 1);
        }
        frame().windows.verify();
        // A window that opened may have taken the focus; the next key is the main window's.
        w.activateWindow();
        // Waits until the focus is really back, since a key pressed too early would not reach the
        // main window's shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
}

// F11 is the Results button: the panels go, the worklist opens, and the hover is not forgotten.
TEST_F(DbMainCommands, ResultEntryKeyHidesThePanelsAndOpensTheWorklist)
{
    frmMain &w = window();
    // Hovering over the second large button brings up the request panel, so there is something on
    // screen for F11 to hide.
    w.Panels->cmdMain_MouseMove(1);
    ASSERT_TRUE(w.Panels->pctRequest->isVisible());
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_FALSE(w.Panels->pctRequest->isVisible());
    EXPECT_FALSE(w.Panels->pctMaintenance->isVisible());
    EXPECT_EQ(shown(), QStringList({"frmStatusPatientList"}));
    // The panel is hidden but the index of the last hover stays 1; hiding does not set it back.
    EXPECT_EQ(w.Panels->LastHoverIndex, 1);
}

// Alt with the underlined letter presses the button, a moment later as a click does.
TEST_F(DbMainCommands, AltXAsksToExitAndAltOLogsOff)
{
    frmMain &w = window();
    // Looks every 10 milliseconds for up to about a second. It returns in either case without
    // failing, so the checks after it must decide whether the awaited thing happened.
    const auto waitFor = [](const std::function<bool()> &done) {
        for (int i = 0; i < 100 && !done(); ++i)
            QTest::qWait(10);
    };
    frame().messages.expect(QStringLiteral("Want to Exit Program?"), ui::Answer::No);
    QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
    // The key alone is not enough: the button acts a moment later, and until then the list of
    // messages is empty.
    waitFor([] { return !frame().messages.shown().empty(); });
    EXPECT_EQ(frame().messages.shown().size(), 1u);
    EXPECT_FALSE(frame().quit.quitCalled());

    // Logging off shows the log-in again; nobody logging in ends the program.
    staff::cancelLogIn();
    // The cancelled log-in was queued first, because the dialog opens as part of the log-off.
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    waitFor([] { return frame().quit.quitCalled(); });
    EXPECT_EQ(frame().quit.exitCode(), 0);
    EXPECT_EQ(shown(), QStringList({"frmUserLogin"}));
}

// A disabled menu item leaves its key to the window; the switched-off items are as designed.
TEST_F(DbMainCommands, MenusAsTheWindowOpens)
{
    frmMain &w = window();
    // Each item is asked twice, as an action and through the registry under "frmMain." and its
    // object name. The two must agree, since rights are switched through the registry.
    for (QAction *item : {w.mnuChangeDefaultDept, w.mnuInquiryFree, w.mnuInquiryFormatted}) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(ui::commands().isEnabled(QStringLiteral("frmMain.") + item->objectName()));
    }
    // Switching the command off in the registry has to reach the menu item itself; only then does
    // Qt stop its shortcut.
    ui::commands().setEnabled(QStringLiteral("frmMain.mnuAssessment"), false);
    EXPECT_FALSE(w.mnuAssessment->isEnabled());
    QTest::keyClick(&w, Qt::Key_F6);
    // Neither a window nor a message is scripted: F6 would otherwise bring up the assessment's
    // message about its mark-up values.
    EXPECT_TRUE(shown().empty());
}

} // namespace
