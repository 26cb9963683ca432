#pragma once
#include "platform/errors/BackgroundRead.h"
#include "platform/ui/Windows.h"

#include <QDate>
#include <QMainWindow>
#include <functional>
#include <vector>

namespace agent {
class Agent;
class Character;
} // namespace agent

class IdleWatch;
class MainPanels;
class QAction;
class QLabel;
class QMenu;
class QTimer;

// The main window, the hub every other window opens from. Its load handler is the program's
// start-up: the session and its log-in, then the settings the rest of the program reads, in the
// order they depend on each other. Unloading it (the Exit menu, the close box, a cancelled
// log-in, a start-up failure) ends the program.
//
// The controls that rights and settings switch keep their state in the command registry under
// "frmMain.<control>" ("frmMain.Label1(12)"), so it holds even while the window is not on screen.
class frmMain : public QMainWindow, public ui::Form
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    void Form_Load() override;

    // Every log-in: the dialog, then the session as the program's start sets it up (the user's
    // departments, the first one's settings row and caption, the user's rights). `programStart`
    // loads, on the program's first log-in only, what the whole program reads; it runs before
    // the department's settings. A cancelled log-in unloads the window.
    void Login(const std::function<void()> &programStart = {});
    // The session after the log-in dialog: connection options and the user's departments, the
    // first one current. Throws what fails; Login takes a failure for a failed log-in.
    void SetUpSession();
    // The log-in's settings (idle limit, print mode), the current department's settings row
    // through the one loader, and the section caption.
    void StartDepartment();
    // Closes the session's connection and forgets its user: commands off, labels cleared.
    void CloseSession();
    // Leaves the program (exitModule), or logs the user off and shows the log-in again.
    void Logout(bool exitModule);
    // The log-in of a new session after a log-off; the timers run again once it succeeded.
    void LogInAfterLogOff();
    // The idle log-off: the user is logged off whether or not the database can be reached.
    void IdleLogOff();
    // Who asked for a log-off: the user (Log Off, the lock screen's "Login / Log Out") or nobody
    // (the idle log-off).
    enum class LogOffBy { User, Nobody };
    // The log-off, whichever road takes it. First the windows of the log-in end while the
    // session is still open for what their closing writes: asked for by the user, every one
    // (on screen or set aside) closes as its own Close does; asked for by nobody, they are taken
    // out of view as they are, for the user who left them (a lock screen in view goes, for the
    // log-in unlocks). Then the timers stop and the session closes. False when a window stayed
    // open (its question answered No): the user stays logged in and nothing else changed.
    bool LogOff(LogOffBy by);
    // The database opened for the next log-in after a log-off; false, with why, when it cannot
    // be reached: the user stays logged off and nothing is shown.
    bool OpenForNextLogIn(QString &why);
    // The lock screen, with no other window of the program in view.
    void ShowLockScreen();
    // Per-user set-up: the log-in row, the workstation's access and the user's rights and labels.
    void UserSetup();
    // The log sequence the client proposes for the next log-in row (the largest plus one),
    // empty while the table is empty; the database numbers the row itself.
    QString Get_Sequence();
    void CheckTimers();
    void SetTimers(bool state);

    // The settings loaded at start-up.
    void LoadHospitalInfo();
    void LoadRisSettings();
    // The hospital's idle limit and the result print mode (feature setting 38), read at every
    // log-in with the department's settings, so a change on the server holds from the next
    // log-in. A print mode that is not a whole number leaves the mode as it was; no hospital
    // row, or no limit, is no idle log-off. Throws what fails, as the department's loader does.
    void LoadLogInSettings();
    void SetSectionCaption();
    void SetMainCaption();
    void LoadWorkstationAccess();
    void InitPanels();
    void CreateComponents();
    void LoadStartupSetup();
    void ApplyColorScheme();
    void GetPhoto();
    // The other background picture: "Pictures/BGImage<site>.jpg" beside the program, else the
    // stored picture (written for the user, and the picture box then hidden and moved to the
    // window's middle). Nothing in the program calls it.
    void LoadBackgroundImage();
    void CheckHoliday();
    // The report browser's captions and buttons by site.
    void AdjustReportBrowser();

    // One feature setting's value by number; empty or missing reads as "0" from number 39 on.
    QString RisSettingValue(int settingId) const;

    // The window's face: the command band, the request and maintenance panels, the status band
    // and the background picture, with the controls under the window's names.
    MainPanels *Panels = nullptr;
    QMenu *mnuFileMaintanance = nullptr;
    QAction *mnuPendingRequest = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *cmdPF = nullptr;
    QAction *DoctorPF = nullptr;
    QAction *DoctorPFReport = nullptr;
    QMenu *cmbTools = nullptr;
    QAction *cmbModifyRP = nullptr;
    QAction *cmbCathAdd = nullptr;
    QMenu *inv = nullptr;
    // The notice characters; "Bonzi" announces pending requests.
    agent::Agent *Agent1 = nullptr;
    agent::Character *BonziCharacter = nullptr;

    // --- Commands, menus and shortcut keys (frmMain_Commands.cpp) ---
    // The menus beside those above, and their items, by the window's names.
    QAction *mnuDefault = nullptr;
    QAction *mnuRequestCancellation = nullptr;
    QAction *mnuLock = nullptr;
    QAction *mnuRequestForm = nullptr;
    QAction *mnuPatientLedger = nullptr;
    QAction *mnuTat = nullptr;
    QAction *mnuCancelResult = nullptr;
    QAction *mnuSetup = nullptr;
    QAction *mnuChangeDefaultDept = nullptr;
    QAction *mnuUser = nullptr;
    QAction *mnuColorScheme = nullptr;
    QAction *mnuConsolidated = nullptr;
    QMenu *mnuInquiry = nullptr;
    QAction *mnuInquiryFree = nullptr;
    QAction *mnuInquiryFormatted = nullptr;
    QMenu *mnuCharging = nullptr;
    QAction *mnuAssessment = nullptr;
    QAction *mnuOutPatient = nullptr;
    QAction *mnuCashList = nullptr;
    QAction *mnuInPatient = nullptr;
    QAction *mnuPharmacyRequest = nullptr;
    QAction *mnuCSRRequest = nullptr;
    QAction *mnuResultEntry = nullptr;
    QAction *mnuCreditMemo = nullptr;
    QAction *mnuListAppointment = nullptr;
    QAction *mnuNewAppointment = nullptr;
    QAction *mnuPrintRequests = nullptr;
    QAction *mnuPrepaidRequests = nullptr;
    QMenu *mnuOptions = nullptr;
    QMenu *mnuOldReports = nullptr;
    QAction *mnuReportAudit = nullptr;
    QAction *mnuReportIncome = nullptr;
    QAction *mnuProfessional = nullptr;
    QAction *mnuGrossIncome = nullptr;
    QAction *mnuDailySummaryOPD = nullptr;
    QAction *mnuReportStat = nullptr;
    QAction *mnuReportStatDoctor = nullptr;
    QAction *mnuDailyProfFees2 = nullptr;
    QAction *mnuDailyProfFees = nullptr;
    QAction *mnuUnPF = nullptr;
    QAction *mnuReportDoctorContribution = nullptr;
    QAction *mnuDischargePF = nullptr;
    QAction *mnuDailyDischargeList = nullptr;
    QAction *mnuDischargeNotice = nullptr;
    QAction *mnuDiagnostic = nullptr;
    QAction *mnuPFStat = nullptr;
    QAction *cmdInventory = nullptr;
    QAction *invConsign = nullptr;
    QAction *cmbDp = nullptr;

    // Opens the ward requests' queue; the Bonzi character stops first.
    void cmdPendingReq_Click();
    // The gate of the cancellation of verified results: a second person logs in, and when he
    // holds the right the cancellation window opens for him. The logged-in user stays.
    void PLogin();

private:
    void buildMenus();
    void bindMenuCommands();
    void connectCommands();
    // A main button's click: the panels switch, then Results and Reports open their windows.
    void cmdMain_Click(int index);
    void ShowMainCommandWindow(int index);
    void cmdPackage_Click();
    void cmdPrepaid_Click();
    void cmdAppointment_Click();
    void cmdAppoint_Click();
    void ShowAppointmentSearch();
    void lblRequest_Click();
    void btnRequestStat_Click();
    void btnAssessment_Click();
    void btnInRequest_Click();
    void btnPHRequest_Click();
    void btnCSRequest_Click();
    void btnBorrowedFilmsStatus_Click();
    void cmdVerifyRights_Click();
    void cmdUserlogs_Click();
    void cmdReceivableEntry_Click();
    void cmdUserRights_Click();
    void cmdLedger_Click();
    void cmdDuplicate_Click();
    void btnCancellation_Click();
    void btnWaste_Click();
    void btnAdjust_Click();
    void mnuPendingRequest_Click();
    // The paid cash transactions to enter as requests ("List of Cash Patient").
    void ShowCashList();
    void mnuTat_Click();
    void mnuCancelResult_Click();
    void mnuSetup_Click();
    void mnuUser_Click();
    void cmdInventory_Click();
    // The date-range reports of the Old Reports menu, by report code.
    void OpenDateRangeReport(const QString &reportCode);
    // The daily reports of the Old Reports menu, by report code.
    void OpenDailyReport(const QString &reportCode);
    // "Professional Fees" (with its report code) and "Professional Fee Status" (without).
    void OpenProfessionalFees(bool report);

public:

    // --- The gates in front of other departments' windows (frmMain_Gates.cpp) ---
    // Film adjustment (1) or film inventory (any other value), set by the two film buttons.
    qint16 FilmAdjustOrWaste = 0;
    void cmdCharge_Click();
    void OpenRequestCancellation();
    void AdjustFilms();
    void OpenBorrow();
    void OpenFormattedResultInquiry();
    void OpenDischargeNotices();
    // The result format (FORMTYPE) of the current department's result of the request; empty
    // when the request has no result there.
    QString GetResultFormat(const QString &requestNum);

    // --- Polling timers, notices and the lock (frmMain_Timers.cpp) ---
    QTimer *tmrTimer = nullptr;
    QTimer *tmrNotice = nullptr;
    QTimer *tmrAppointment = nullptr;
    QTimer *tmrMerlin = nullptr;
    QTimer *tmrLight = nullptr;
    QTimer *tmrLightRequest = nullptr;
    QTimer *TimerLightAppt = nullptr;
    QTimer *tmrIdle = nullptr;
    QTimer *tmrHolidayNotice = nullptr;
    QTimer *tmrOPDComm = nullptr;
    // The polls' reads, each logged once when it fails and once when it reads again.
    errors::BackgroundRead PendingPoll{QStringLiteral("The main window's count of pending ward and package requests")};
    errors::BackgroundRead NoticePoll{QStringLiteral("The main window's count of discharge notices")};
    errors::BackgroundRead AppointmentPoll{QStringLiteral("The main window's read of today's appointments")};
    void tmrNotice_Timer();
    void mnuLock_Click();
    // The holiday banner, in the status band; hidden until the holiday check finds a holiday.
    QLabel *lblHoliday = nullptr;
    // The user's last input, for the idle log-off.
    IdleWatch *IdleInput = nullptr;
    // An idle limit found not to be a number, logged once rather than every second.
    QString IdleLimitRejected;
    qint16 RequestBlinkStep = 0;
    qint16 HolidayBlinkStep = 0;
    // The server's day of the last holiday check, and the day the user switched the mark-up off.
    QDate HolidayCheckedDate;
    QDate HolidayDismissedDate;
    void tmrTimer_Timer();
    void tmrAppointment_Timer();
    void tmrLight_Timer();
    void tmrLightRequest_Timer();
    void TimerLightAppt_Timer();
    void tmrHolidayNotice_Timer();
    void tmrIdle_Timer();
    void lblHoliday_DblClick();
    void Agent1_DblClick(const QString &characterName);
    void AnnouncePendingRequests();
    void AnnounceDischargeNotice();
    // Keys that reach the main window: Escape, F2, F3, F5, F12 and Ctrl+Shift+L.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    // Ends the program at once, without the update step or a log-off (the lock screen's exit).
    void EndProgram();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct RisSetting
    {
        qint16 SettingID = 0;
        QString SettingName;
        QString SettingValue;
    };

    void buildUi();
    void CreateTimers();
    void bindCommands();
    void connectSignals();
    void cmdExit_Click();
    void mnuExit_Click();

    void Unload();
    void Form_Unload();
    void StartupFailed(const QString &description, bool settingsPhase);
    void SetConnectionOptions();
    void ForgetSessionUser();
    void ReconnectComponents();
    void ReadRisSettings();
    void SetRequestCaptions();
    void ShowFilmPanel(bool visible);

    // The update batch an administrator may have left, run as the program ends.
    void RunProgramUpdate();

    // After the log-in dialog accepted `employee`: true when the windows set aside are his and
    // come back once he is set up; another user's log-in closes them, with nobody to ask.
    bool TakeSetAsideWindows(const QString &employee);
    // The windows set aside come back to the user who left them, in the department he left.
    void ReturnSetAsideWindows();
    void NoteSetAsideOwner();
    // The two ways the windows of a log-in end; only the log-off takes them.
    bool CloseSessionWindows();
    void SetSessionWindowsAside();

    std::vector<RisSetting> m_risSettings;
    // The windows a log-off nobody asked for (or the lock screen) took out of view, the
    // employee whose log-in they belong to and the department he worked in.
    ui::SetAside m_setAside;
    QString m_setAsideFor;
    QString m_setAsideRevenue;
    bool m_unloaded = false;
    bool m_ended = false;
    int m_exitCode = 0;
};
