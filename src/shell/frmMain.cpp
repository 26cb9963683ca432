#include "shell/frmMain.h"

#include "core/Announcements.h"
#include "core/DepartmentDefaults.h"
#include "core/DepartmentSwitch.h"
#include "core/Inventory.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Quit.h"
#include "security/DepartmentSetup.h"
#include "security/UserRights.h"
#include "shell/MainPanels.h"
#include "shell/frmMainCommands.h"
#include "shell/frmSplash.h"
#include "shell/frmStandBy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString ErrorTitle = QString::fromLatin1(errors::ErrorTitle);
const QString Settings = QStringLiteral("RURUVORIRUZERAD");

// The designs measure in twips, fifteen to a pixel on the department's screens.
int twips(int t)
{
    return t / 15;
}

// The workstation's user name keys its access row. Where USERNAME is not set (it is a Windows
// name), the operating system's name for the user stands in.
QString workstationUser()
{
    QString name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        if (const passwd *entry = getpwuid(getuid()))
            name = QString::fromLocal8Bit(entry->pw_name);
    return name;
}

// The hourglass while the start-up loads its settings; back to normal however it ends.
class WaitCursor
{
public:
    ~WaitCursor() { restore(); }
    void set()
    {
        if (!m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    buildUi();
    CreateTimers();
    bindCommands();
    connectSignals();
}

void frmMain::buildUi()
{
    setWindowTitle(QStringLiteral("Diagnostic Imaging"));
    Panels = new MainPanels(this);
    setCentralWidget(Panels);

    buildMenus();

    Agent1 = new agent::Agent(this);

    resize(1024, 700);
}

// The panels bind their own controls; the menus the settings switch are bound here.
void frmMain::bindCommands()
{
    ui::CommandRegistry &c = ui::commands();
    c.bind(frmMainCommand::mnuPendingRequest, mnuPendingRequest);
    c.bind(frmMainCommand::cmdPF, cmdPF);
    c.bind(frmMainCommand::DoctorPF, DoctorPF);
    c.bind(frmMainCommand::DoctorPFReport, DoctorPFReport);
    c.bind(frmMainCommand::cmbTools, cmbTools);
    c.bind(frmMainCommand::cmbModifyRP, cmbModifyRP);
    c.bind(frmMainCommand::cmbCathAdd, cmbCathAdd);
    c.bind(frmMainCommand::inv, inv);
    bindMenuCommands();
}

void frmMain::connectSignals()
{
    ui::connect(Panels->cmdLogOff, &QPushButton::clicked, this, [this] { Logout(false); });
    ui::connect(Panels->cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    ui::connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    // Every department loader announces its setup; the appointments are checked from then on,
    // and the caption names the department switched to.
    ui::connect(&core::announcements(), &core::Announcements::departmentSetupLoaded, this, [this] {
        if (!tmrAppointment->isActive())
            tmrAppointment->start();
        SetMainCaption();
    });
    connectCommands();
}

// The start-up. Any failure ends it with one message and unloads the window, which ends the
// program; a failure while the settings load (up to the department's setup) says so.
void frmMain::Form_Load()
{
    core::State &s = core::state();
    m_unloaded = false;
    m_ended = false;
    m_exitCode = 0;
    WaitCursor wait;
    bool settingsPhase = true;
    try {
        // The program's start logs the user in before it builds this window; a window loaded
        // by itself shows the log-in here.
        if (!s.session.CurrentUser.Connected) {
            s.session.CreatingCurrentUser = true;
            s.session.CurrentUser = clsCurrentUser();
            s.session.CreatingCurrentUser = false;
        }
        // The log-in every later one repeats; the settings the whole program reads load once,
        // between the user's departments and his department's settings.
        Login([&] {
            SetConnectionOptions();
            LoadHospitalInfo();
            wait.set();
            QCoreApplication::processEvents();
            s.workstation.WorkstationName = workstationUser().replace(QLatin1Char('\''), QLatin1Char('`'));
            InitPanels();
            LoadRisSettings();
            CreateComponents();
        });
        if (m_unloaded)
            return;
        settingsPhase = false;

        CheckHoliday();
        // The user's set-up once more, now with the program's settings (Login did it before them).
        if (s.session.CurrentUser.Connected)
            UserSetup();
        s.handover.OpenedFromRequestList = QStringLiteral("0");
        s.setup.SetupJustLoaded = true;
        // The picture box stands where the background picture does: one of them shows.
        Panels->Picture2->setVisible(!s.setup.SetupBGImage);
        if (s.setup.SetupBGImage)
            GetPhoto();
        CheckTimers();
        SetTimers(true);
        ApplyColorScheme();
        SetRequestCaptions();
        ShowFilmPanel(s.ris.RisFilmPanel);
        if (ui::isLoaded<frmSplash>())
            ui::unload<frmSplash>();
        ui::commands().setVisible(frmMainCommand::cmdVerifyRights, s.ris.RisVerifyRights);
        ui::commands().setVisible(frmMainCommand::lblVerifyRights, s.ris.RisVerifyRights);
        wait.restore();
        AdjustReportBrowser();
        s.hospital.InventoryLinkEnabled = ModFunc::GetInventorySwitch();
    } catch (const std::exception &e) {
        wait.restore();
        StartupFailed(errors::logged(QStringLiteral("start-up"), e), settingsPhase);
    }
}

void frmMain::StartupFailed(const QString &description, bool settingsPhase)
{
    core::State &s = core::state();
    QString text = s.handover.PollErrorText;
    if (text.isEmpty())
        text = description + (s.session.CreatingCurrentUser ? QStringLiteral("(CurrentUser)") : QString());
    if (settingsPhase)
        text += QStringLiteral(" Program Settings. ");
    ui::msgBox(text, ui::Ok | ui::Critical, ErrorTitle);
    m_exitCode = 1;
    Unload();
}

// Applied on every connection the session opens, the first and each after a log-off.
void frmMain::SetConnectionOptions()
{
    // Recordsets are always read whole on the client, so only the time-out is left to set.
    core::db().setCommandTimeout(120);
}

// Every log-in, the program's first and each after a log-off (the Log Off button, the idle
// log-off, the lock screen), runs these steps: the dialog, the user's departments with the first
// one current, the department's settings row through the one loader and the section caption,
// then the user's set-up and rights (the caption step hides what only the rights show again).
// So a later log-in leaves the session as a fresh start leaves it, whatever department the user
// left. `programStart` (the first log-in only) loads what the whole program reads, before the
// department's settings that depend on it; a failure there, or in the department's settings
// then, ends the start-up (Form_Load says so).
//
// A set-up that fails after the dialog accepted the user is a failed log-in: the user is told
// why, the session is closed and the dialog comes back, so no one works on a half set-up session.
// Cancelling the dialog unloads the window.
void frmMain::Login(const std::function<void()> &programStart)
{
    clsCurrentUser &user = core::state().session.CurrentUser;
    for (;;) {
        if (!user.Connected) {
            user.PasswordDeptCode = QStringLiteral("IMG");
            user.hwndParentForm = this;
            user.ShowMain();
        }
        ModFunc::DisableAllCommands();
        if (!user.Connected) {
            // A database that could not be opened (already said) is a failed start; a cancel is not.
            if (!user.SQLConnection)
                m_exitCode = 1;
            // The program ends: windows left set aside close first, their requests given back.
            m_setAside.closeUnasked();
            Unload();
            return;
        }
        const bool returning = TakeSetAsideWindows(user.employeecode);
        try {
            SetUpSession();
            if (!programStart) {
                StartDepartment();
                if (!m_unloaded)
                    UserSetup();
                if (!m_unloaded && returning)
                    ReturnSetAsideWindows();
                return;
            }
            // The first log-in sets the user up before the program's settings are read as well;
            // Form_Load sets him up again once they are.
            UserSetup();
        } catch (const std::exception &e) {
            ui::msgBox(QStringLiteral("The log-in could not be completed: ") + errors::logged(this, e)
                           + QStringLiteral("\n\nYou have been logged off. Log in again, or tell the IT department if it happens again."),
                       ui::Ok | ui::Critical, ErrorTitle);
            CloseSession();
            continue;
        }
        programStart();
        if (!m_unloaded)
            StartDepartment();
        return;
    }
}

// The user's departments with the first one current. The department context starts afresh:
// nothing of the department the last user left stays.
void frmMain::SetUpSession()
{
    core::State &s = core::state();
    const clsCurrentUser &user = s.session.CurrentUser;
    SetConnectionOptions();
    s.department = core::Department();
    ModFunc::LoadUserDepartments(true);
    core::useDepartmentSlot(1);
    if (s.department.CurrentSectionName.endsWith(QLatin1String("[Default Department]")))
        ui::msgBox(QStringLiteral("There is no department added to your account.\n"
                                  "Please Contact IT Department to add department.[UserManager]\n"
                                  "\n"
                                  "Default department activated."),
                   ui::Ok | ui::Information, ErrorTitle);
    s.session.LoginEmployeeCode = user.employeecode;
}

// The settings every log-in reads afresh (the idle limit, the print mode), the current
// department's settings row, through the loader the start-up uses, and its section caption (with
// the site's replacement codes).
void frmMain::StartDepartment()
{
    LoadLogInSettings();
    LoadStartupSetup();
    if (!m_unloaded)
        SetSectionCaption();
}

void frmMain::UserSetup()
{
    core::State &s = core::state();
    const clsCurrentUser &user = s.session.CurrentUser;
    s.session.UserEmployeeCode = user.employeecode;
    Panels->lblDate->setText(QStringLiteral(" Today is ") + rt::Format(QDate::currentDate(), QStringLiteral("dddd, dd mmmm yyyy")));
    if (settings::GetSetting(Settings, QStringLiteral("MAINFORM"), QStringLiteral("SHOWSERVERNAME"), QStringLiteral("0"))
        == QLatin1String("1"))
        Panels->lblServer->setText(s.hospital.SiteCode + QLatin1Char('-') + user.ServerName);

    // The log-in row takes the workstation's clock, in the program's fixed general date form.
    const QString sequence = Get_Sequence();
    const db::Recordset row = core::db().call(
        "radiology.SP_Radiology_UserLogin",
        {sequence, s.session.UserEmployeeCode, QStringLiteral("LogIn:"),
         rt::GeneralDate(QDateTime::currentDateTime()), QString()});
    s.session.LoginSequence = row.empty() ? 0 : row.integer(0, "LogSequence");

    LoadWorkstationAccess();
    ModFunc::LoadUserRights();
    StoredProcs::LoadDefaultRadiologist();
    QString loggedIn;   // empty: the logged-in employee
    StoredProcs::GetDoctorOfUser(loggedIn);
    Panels->lblUser->setText(user.Initial);
    if (!s.session.UserDoctorID.isEmpty())
        Panels->lblUser->setText(Panels->lblUser->text() + QStringLiteral(" - ") + QStringLiteral("DOCTOR"));

    // A preference that is not a yes or no reads as no.
    const auto flag = [](const QString &section, const QString &key, const QString &defaultValue) {
        return rt::ToBoolean(settings::GetSetting(Settings, section, key, defaultValue)).value_or(false);
    };
    s.session.AutoLoadPendingRequest = flag(QStringLiteral("PENDINGNURSEREQUEST"), QStringLiteral("AUTOLOADPENDINGREQUEST"),
                                            QStringLiteral("0"));
    s.session.AutoClosePacs =
        settings::GetSetting(Settings, QStringLiteral("FRMRESULTENTRY"), QStringLiteral("AUTOCLOSEPACS"), QStringLiteral("0"));
    s.session.SearchAllDate = flag(QStringLiteral("FRMSTATUSPATIENTLIST"), QStringLiteral("SEARCHALLDATE"), QStringLiteral("1"));
}

QString frmMain::Get_Sequence()
{
    const db::Recordset rs =
        core::db().query("SELECT MAX(LogSequence) + 1 AS LogSequence FROM radiology.tbRadiology_UserLogin");
    return rs.empty() ? QString() : rs.text(0, "LogSequence");
}

void frmMain::Logout(bool exitModule)
{
    if (exitModule) {
        SetTimers(false);
        // Leaves at once: the unload handler does not run.
        RunProgramUpdate();
        m_ended = true;
        ui::quit(0);
        return;
    }
    if (!LogOff(LogOffBy::User))
        return;
    // The new session opens its connection as its log-in dialog comes up.
    LogInAfterLogOff();
}

void frmMain::LogInAfterLogOff()
{
    Login();
    if (core::state().session.CurrentUser.Connected && !m_unloaded) {
        ReconnectComponents();
        SetTimers(true);
        CheckTimers();
    }
}

// The windows first (a result window closing switches the poll on again), then the timers (a
// window's closing may start them) and the session.
bool frmMain::LogOff(LogOffBy by)
{
    const bool loggedOn = core::state().session.CurrentUser.Connected;
    if (by == LogOffBy::Nobody)
        SetSessionWindowsAside();
    else if (loggedOn && !CloseSessionWindows())
        return false;
    SetTimers(false);
    if (loggedOn)
        CloseSession();
    return true;
}

bool frmMain::OpenForNextLogIn(QString &why)
{
    return core::state().session.CurrentUser.openQuietly(why);
}

bool frmMain::CloseSessionWindows()
{
    const QWidget *lock = ui::windows().findShared(std::type_index(typeid(frmStandBy)));
    return ui::closeAsAsked(ui::windowsOnScreen({this, lock})) && m_setAside.closeAsAsked();
}

void frmMain::NoteSetAsideOwner()
{
    if (!m_setAside.empty())
        return;
    const core::State &s = core::state();
    m_setAsideFor = s.session.UserEmployeeCode;
    m_setAsideRevenue = s.department.CurrentRevenueID2;
}

void frmMain::SetSessionWindowsAside()
{
    if (ui::isLoaded<frmStandBy>())
        ui::form<frmStandBy>().dismiss();
    NoteSetAsideOwner();
    for (QWidget *window : ui::windowsOnScreen({this}))
        m_setAside.add(*window);
}

void frmMain::ShowLockScreen()
{
    frmStandBy &lock = ui::form<frmStandBy>();
    NoteSetAsideOwner();
    for (QWidget *window : ui::windowsOnScreen({this, &lock}))
        m_setAside.add(*window);
    ui::showModal(lock);
}

bool frmMain::TakeSetAsideWindows(const QString &employee)
{
    if (m_setAside.empty())
        return false;
    if (employee.compare(m_setAsideFor, Qt::CaseInsensitive) == 0)
        return true;
    // Closed while the session's values are still those of the user who left them: what their
    // closing writes (the exit log line, the request given back) is his.
    m_setAside.closeUnasked();
    return false;
}

void frmMain::ReturnSetAsideWindows()
{
    const core::Department &department = core::state().department;
    if (!m_setAsideRevenue.isEmpty() && department.CurrentRevenueID2 != m_setAsideRevenue) {
        StoredProcs::SetCurrentDepartment(m_setAsideRevenue);
        StoredProcs::LoadDepartmentSetup(department.CurrentRevenueID);
    }
    m_setAside.showAgain();
}

// Closes the session's connection; nothing of the user stays on the screen or in the commands.
void frmMain::CloseSession()
{
    ModFunc::DisableAllCommands();
    core::State &s = core::state();
    s.session.CurrentUser.close();
    s.session.CurrentUser = clsCurrentUser();
    ForgetSessionUser();
    Panels->lblUser->clear();
}

// Nothing of the user who left stays for the next one: his doctor record, an administrator's
// approval, and the log-in row his actions were written to.
void frmMain::ForgetSessionUser()
{
    StoredProcs::ClearDoctorUser();
    core::Session &session = core::state().session;
    session.UserIsRadiologist = false;
    session.AdminEmployeeCode.clear();
    session.LoginSequence = 0;
}

// Inside the load handler the window is not on screen yet: the showing is refused and the
// unload handler runs here. On screen, closing the window runs it.
void frmMain::Unload()
{
    if (isVisible()) {
        close();
        return;
    }
    ui::unload(*this);
    Form_Unload();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_ended)
        ui::guarded(this, [this] { Form_Unload(); });
    event->accept();
}

void frmMain::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    clsCurrentUser &user = core::state().session.CurrentUser;
    if (user.Connected)
        RunProgramUpdate();
    user.close();
    user = clsCurrentUser();
    StoredProcs::ClearDoctorUser();
    ui::quit(m_exitCode);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::guarded(this, [this] { ApplyColorScheme(); });
}

void frmMain::SetRequestCaptions()
{
    const QString &site = core::state().hospital.SiteCode;
    QString inRequest = QStringLiteral("InPatient Request (F4)");
    QString charge = QStringLiteral("OUTPATIENT (ER,HMO) (F5)");
    QString assessment = QStringLiteral("Assessment (F6)");
    if (site == QLatin1String("YUSEP")) {
        inRequest = QStringLiteral("IPD Request Entry(F4)");
        charge = QStringLiteral("HMO Px Trans (F5)");
        assessment = QStringLiteral("CASH Px Trans (F6)");
    } else if (site == QLatin1String("RIV")) {
        inRequest = QStringLiteral("IPD Request Entry(F4)");
        assessment = QStringLiteral("CASH Px Trans (F6)");
    }
    ui::commands().setCaption(frmMainCommand::btnInRequest, inRequest);
    ui::commands().setCaption(frmMainCommand::cmdCharge, charge);
    ui::commands().setCaption(frmMainCommand::btnAssessment, assessment);
}

void frmMain::ShowFilmPanel(bool visible)
{
    for (const char *command : {frmMainCommand::Frame3, frmMainCommand::Label1_1, frmMainCommand::Label1_2,
                                frmMainCommand::Label1_8, frmMainCommand::btnAdjust, frmMainCommand::btnWaste,
                                frmMainCommand::btnFilms})
        ui::commands().setVisible(QLatin1String(command), visible);
    for (QFrame *shape : {Panels->Shape1, Panels->Shape5, Panels->Shape3})
        shape->setMinimumHeight(twips(visible ? 4635 : 2925));
}

void frmMain::InitPanels()
{
    Panels->InitPanels();
}

void frmMain::cmdExit_Click()
{
    if (ui::msgBox(QStringLiteral("Want to Exit Program?"), ui::YesNo | ui::Question, ErrorTitle) == ui::Answer::Yes)
        Logout(true);
}

void frmMain::mnuExit_Click()
{
    Unload();
}
