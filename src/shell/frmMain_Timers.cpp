// The main window's polling timers and what they show: the pending ward requests, package
// requests, appointments and discharge notices, the blinking buttons, the two notice
// characters, the holiday banner, the idle log-off, the lock and the keys the window handles.
#include "shell/frmMain.h"

#include "core/ResultState.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "platform/agent/Agent.h"
#include "platform/agent/Character.h"
#include "platform/components/frmUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Quit.h"
#include "platform/ui/Windows.h"
#include "shell/IdleWatch.h"
#include "shell/MainPanels.h"
#include "shell/ProgramUpdate.h"
#include "shell/frmMainCommands.h"
#include "shell/frmStandBy.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

const QString PendingRequest = QStringLiteral("You have a pending request!");
const QString CheckPendingList = QStringLiteral("Check your pending request list!");

// The colours of the designs (the old runtime wrote them 0xBBGGRR).
const QColor Designed(0xEE, 0xEE, 0xEE);
const QColor Grey(0xE0, 0xE0, 0xE0);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor AppointmentCycle[] = {QColor(255, 128, 0), QColor(255, 192, 128), QColor(255, 192, 192), QColor(255, 128, 128)};

// Runs a handler on one kind of event of one object, which goes on to its object unchanged.
class EventHook : public QObject
{
public:
    EventHook(QObject *watched, QEvent::Type type, std::function<void(QEvent *)> handler)
        : QObject(watched), m_type(type), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            m_handler(event);
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_handler;
};

QColor backColor(const QWidget *control)
{
    return control->palette().color(control->backgroundRole());
}

void setBackColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// A timer switched on keeps its running count, as a window timer did; only one that was off
// starts counting anew.
void enable(QTimer *timer, bool on)
{
    if (!on)
        timer->stop();
    else if (!timer->isActive())
        timer->start();
}

ui::CommandRegistry &commands()
{
    return ui::commands();
}


// Whether a window of that name is on screen, a placeholder counting by its name.
bool windowLoaded(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&name](const QWidget *w) {
        return w->isVisible() && (w->objectName() == name || QLatin1String(w->metaObject()->className()) == name);
    });
}

// The spoken notices run only for a user who switched them on in the settings window.
bool noticesEnabled()
{
    return settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("DISABLENOTICEMERLINBONZI"),
                                QStringLiteral("ISENABLED"), QStringLiteral("0"))
           == QLatin1String("1");
}

void hideCharacter(agent::Character *character)
{
    if (character)
        character->Hide();
}

} // namespace

// The timers and the controls only they change.
void frmMain::CreateTimers()
{
    const auto timer = [this](const char *name, int interval, void (frmMain::*tick)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        if (tick)
            ui::connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    tmrTimer = timer("tmrTimer", 60000, &frmMain::tmrTimer_Timer);
    tmrNotice = timer("tmrNotice", 60000, &frmMain::tmrNotice_Timer);
    tmrAppointment = timer("tmrAppointment", 60000, &frmMain::tmrAppointment_Timer);
    tmrMerlin = timer("tmrMerlin", 60000, nullptr);
    tmrLight = timer("tmrLight", 1000, &frmMain::tmrLight_Timer);
    tmrLightRequest = timer("tmrLightRequest", 1000, &frmMain::tmrLightRequest_Timer);
    TimerLightAppt = timer("TimerLightAppt", 1000, &frmMain::TimerLightAppt_Timer);
    tmrIdle = timer("tmrIdle", 1000, &frmMain::tmrIdle_Timer);
    tmrHolidayNotice = timer("tmrHolidayNotice", 1000, &frmMain::tmrHolidayNotice_Timer);
    tmrOPDComm = timer("tmrOPDComm", 60000, nullptr);

    for (QWidget *button : {static_cast<QWidget *>(Panels->cmdPendingReq), static_cast<QWidget *>(Panels->cmdScheduledRequests),
                            static_cast<QWidget *>(Panels->cmdAppoint), static_cast<QWidget *>(Panels->lblRequest)})
        setBackColor(button, Designed);

    lblHoliday = new QLabel(QStringLiteral("Holiday Mark-up Enabled"), Panels->fraBottom);
    lblHoliday->setObjectName(QStringLiteral("lblHoliday"));
    lblHoliday->setMargin(2);
    setBackColor(lblHoliday, QColor(0x80, 0x80, 0x80));
    QPalette text = lblHoliday->palette();
    text.setColor(QPalette::WindowText, White);
    lblHoliday->setPalette(text);
    lblHoliday->hide();
    if (auto *band = qobject_cast<QBoxLayout *>(Panels->fraBottom->layout()))
        band->addWidget(lblHoliday);
    new EventHook(lblHoliday, QEvent::MouseButtonDblClick, [this](QEvent *) {
        ui::guarded(this, [this] { lblHoliday_DblClick(); });
    });

    // Keys that no control took and no menu item's shortcut claimed arrive here.
    new EventHook(this, QEvent::KeyPress, [this](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        ui::guarded(this, [this, key] { Form_KeyDown(key->key(), key->modifiers()); });
    });

    ui::connect(Agent1, &agent::Agent::DblClick, this, &frmMain::Agent1_DblClick);
    IdleInput = new IdleWatch(this);
}

void frmMain::SetTimers(bool state)
{
    for (QTimer *timer : {tmrIdle, tmrTimer, tmrMerlin, tmrNotice, tmrAppointment, tmrLight, tmrLightRequest, TimerLightAppt})
        enable(timer, state);
    // The timers start after a log-in the user has just typed.
    if (state)
        IdleInput->restart();
}

// Both polls at once, so the counts show without waiting a minute.
void frmMain::CheckTimers()
{
    tmrTimer_Timer();
    tmrNotice_Timer();
}

// The pending ward requests and package requests, and the holiday check at noon and when the
// server's day has changed. A failure ends this tick only, shows nothing and is logged once; its
// text waits for the start-up's error message.
void frmMain::tmrTimer_Timer()
{
    // The result window switches the poll on again when it closes.
    if (windowLoaded(QStringLiteral("frmResultEntry"))) {
        tmrTimer->stop();
        return;
    }
    core::State &s = core::state();
    s.handover.PollErrorText.clear();
    bool packageStep = false;
    const bool read = PendingPoll.run([&] {
        const db::Recordset pending = StoredProcs::GetPendingCountQuery().run(core::db());
        if (pending.empty()) {
            enable(tmrLight, false);
            commands().setVisible(frmMainCommand::cmdPendingReq, false);
            commands().setEnabled(frmMainCommand::mnuPendingRequest, false);
            hideCharacter(BonziCharacter);
        } else if (pending.text(0, "TotalPending") != QLatin1String("0") && commands().isEnabled(frmMainCommand::mnuPendingRequest)) {
            // The count is compared as text, as the department's own screens always have: a
            // count the server could not give (NULL) shows the button rather than hide requests.
            enable(tmrLight, true);
            commands().setVisible(frmMainCommand::cmdPendingReq, true);
            commands().setEnabled(frmMainCommand::mnuPendingRequest, true);
            if (noticesEnabled() && s.setup.SetupBonzi)
                AnnouncePendingRequests();
            else
                hideCharacter(BonziCharacter);
        } else {
            commands().setVisible(frmMainCommand::cmdPendingReq, false);
            hideCharacter(BonziCharacter);
        }

        if (s.ris.RisPrepaidModule) {
            packageStep = true;
            const db::Recordset packages = StoredProcs::GetPackageRequestsQuery().run(core::db());
            if (!packages.empty())
                commands().setVisible(frmMainCommand::cmdPackage, packages.integer(0, "TotalRequests") != 0);
        }

        const QDateTime now = StoredProcs::GetServerDateTime();
        if (rt::Format(now, QStringLiteral("hh:mm")) == QLatin1String("12:00") || now.date() != HolidayCheckedDate)
            CheckHoliday();
    });
    if (!read)
        s.handover.PollErrorText = PendingPoll.failure()
                                   + (packageStep ? QStringLiteral("error loading  package requests. ")
                                                  : QStringLiteral("error loading pending requests. "));
}

void frmMain::AnnouncePendingRequests()
{
    if (!BonziCharacter)
        return;
    agent::Character &bonzi = *BonziCharacter;
    bonzi.Play(QStringLiteral("Wave"));
    bonzi.Hide();
    bonzi.MoveTo(640, 125);
    bonzi.Show();
    bonzi.Play(QStringLiteral("MailCheckFull"));
    bonzi.Speak(PendingRequest);
    bonzi.Play(QStringLiteral("MailNext"));
    bonzi.Speak(PendingRequest);
    bonzi.Speak(PendingRequest);
    bonzi.Play(QStringLiteral("MailReturn"));
    bonzi.Play(QStringLiteral("GetAttention"));
    bonzi.Speak(PendingRequest);
    bonzi.Speak(CheckPendingList);
    bonzi.Speak(PendingRequest);
    bonzi.Speak(CheckPendingList);
    bonzi.setIdleOn(true);
}

// The discharge notices the department has not cleared. The poll switches its own timer off
// while it runs and on again at its end, also when it failed, so a lost connection that comes
// back does not silence the notices for the rest of the session.
void frmMain::tmrNotice_Timer()
{
    tmrNotice->stop();
    NoticePoll.run([this] {
        agent::Character *merlin = Agent1->isLoaded(QStringLiteral("merlin")) ? &Agent1->Characters(QStringLiteral("merlin")) : nullptr;
        const db::Recordset notices =
            core::db().call("radiology.spRadio_LoadDischargeNoticeCount", {core::state().department.CurrentRevenueID});
        if (!notices.empty() && notices.integer(0, "RecCount") > 0) {
            tmrMerlin->stop();
            if (noticesEnabled() && core::state().setup.SetupMerlin)
                AnnounceDischargeNotice();
            else
                hideCharacter(merlin);
            tmrMerlin->start();
        } else {
            tmrMerlin->stop();
            hideCharacter(merlin);
        }
    });
    tmrNotice->start();
}

void frmMain::AnnounceDischargeNotice()
{
    if (!Agent1->isLoaded(QStringLiteral("merlin")))
        return;
    agent::Character &merlin = Agent1->Characters(QStringLiteral("merlin"));
    merlin.Show();
    merlin.MoveTo(330, 1);
    merlin.Play(QStringLiteral("announce"));
    merlin.Speak(QStringLiteral("You have a discharge notice!"));
    merlin.Speak(QStringLiteral("Double Click on the wizard."));
}

// The characters stay on top of every window: a double-click on one opens its list only where
// the main window's own button would, not over a window the clerk is working in.
void frmMain::Agent1_DblClick(const QString &characterName)
{
    if (ui::modalWindowsOpen() > 0)
        return;
    if (characterName == QLatin1String("Bonzi"))
        cmdPendingReq_Click();
    else
        OpenDischargeNotices();
}

// The department's appointments due today.
void frmMain::tmrAppointment_Timer()
{
    AppointmentPoll.run([this] {
        const db::Recordset due = core::db().call("radiology.spUltra_GetAppointment", {core::state().department.CurrentRevenueID});
        if (!due.empty()) {
            enable(TimerLightAppt, true);
            commands().setVisible(frmMainCommand::cmdAppoint, true);
        } else {
            enable(TimerLightAppt, false);
            commands().setVisible(frmMainCommand::cmdAppoint, false);
            enable(tmrAppointment, true);
        }
    });
}

// Grey and white by turns, each button on its own.
void frmMain::tmrLight_Timer()
{
    for (QPushButton *button : {Panels->cmdPendingReq, Panels->cmdScheduledRequests})
        setBackColor(button, backColor(button) == Grey ? White : Grey);
}

void frmMain::tmrLightRequest_Timer()
{
    RequestBlinkStep = qint16((RequestBlinkStep + 1) % 4);
    setBackColor(Panels->lblRequest, RequestBlinkStep % 2 == 0 ? Grey : White);
}

// Around the four colours of the cycle. The button's designed colour is not one of them; the
// blink starts from the first, so the button does blink.
void frmMain::TimerLightAppt_Timer()
{
    const QColor now = backColor(Panels->cmdAppoint);
    const auto *end = std::end(AppointmentCycle);
    const auto *at = std::find(std::begin(AppointmentCycle), end, now);
    setBackColor(Panels->cmdAppoint, at == end || at + 1 == end ? AppointmentCycle[0] : *(at + 1));
}

// Whether today is a holiday, which turns the holiday mark-up of request pricing on. The mark-up
// follows the server's day: it goes off on a day that is not a holiday, and a user who switched
// it off keeps it off for the rest of that day.
void frmMain::CheckHoliday()
{
    const QDate today = StoredProcs::GetServerDate();
    const db::Recordset holiday = core::db().call("radiology.CheckIfHoliday");
    HolidayCheckedDate = today;
    bool &active = core::state().handover.HolidayMarkUpActive;
    active = holiday.count() == 1 && HolidayDismissedDate != today;
    if (active) {
        lblHoliday->setText(QStringLiteral("Today is ") + holiday.text(0, "HolidayName") + QLatin1Char('.'));
        lblHoliday->show();
        enable(tmrHolidayNotice, true);
    } else {
        lblHoliday->hide();
        enable(tmrHolidayNotice, false);
    }
}

// Dark to white to dark in twelve seconds.
void frmMain::tmrHolidayNotice_Timer()
{
    static const int Shade[] = {0x40, 0x80, 0xC0, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0xE0, 0xC0, 0x80, 0x40};
    const int step = qBound(0, int(HolidayBlinkStep), 11);
    setBackColor(lblHoliday, QColor(Shade[step], Shade[step], Shade[step]));
    HolidayBlinkStep = qint16(step == 11 ? 0 : step + 1);
}

void frmMain::lblHoliday_DblClick()
{
    if (ui::msgBox(QStringLiteral("Do you want to disable Holiday Mark-up?"), ui::YesNo | ui::Question,
                   QString::fromLatin1(errors::ErrorTitle))
        != ui::Answer::Yes)
        return;
    core::state().handover.HolidayMarkUpActive = false;
    lblHoliday->hide();
    enable(tmrHolidayNotice, false);
    HolidayDismissedDate = HolidayCheckedDate.isValid() ? HolidayCheckedDate : StoredProcs::GetServerDate();
}

// Logs the user off after the hospital's idle minutes without input to the program; "0" (or
// any limit that is not above zero) means never. A limit that is not a number cannot be
// applied: it is logged once and the workstation stays logged on.
void frmMain::tmrIdle_Timer()
{
    const QString limitText = core::state().hospital.IdleLockMinutes.trimmed();
    bool isNumber = false;
    const double minutes = limitText.toDouble(&isNumber);
    if (!isNumber) {
        if (IdleLimitRejected != limitText) {
            IdleLimitRejected = limitText;
            errors::log(QStringLiteral("idle log-off"),
                        QStringLiteral("The idle limit \"%1\" of the hospital information is not a number of minutes; "
                                       "the idle log-off is off.")
                            .arg(limitText));
        }
        return;
    }
    if (minutes <= 0)
        return;
    const qint64 seconds = qRound64(double(IdleInput->idleMilliseconds()) / 1000.0);
    Panels->lblCaption->setText(QStringLiteral("Idle: %1 s").arg(rt::Format(seconds, QStringLiteral("#,##0"))));
    Panels->lblCaption->repaint();
    if (double(seconds) >= minutes * 60)
        IdleLogOff();
}

// Logs the user off and asks for a log-in. Nobody asked for it: the windows of the log-in are set
// aside as they are, for the same user's next log-in to find them (another user's closes them).
// While the database cannot be reached the log-in
// dialog cannot check anyone, and nobody is at the workstation to read why: the log-off stands,
// the log says it once, and the lock screen waits for the user, whose "Login / Log Out" tries
// the log-in again. A timer never ends the program.
void frmMain::IdleLogOff()
{
    // A log-in dialog waiting (the cancel-result gate's) is cancelled first: the log-off's own
    // log-in, in the same dialog, follows at the next tick, once that one's wait has ended.
    if (QWidget *logIn = ui::windows().findShared(std::type_index(typeid(frmUserLogin))); logIn && logIn->isVisible()) {
        logIn->close();
        return;
    }
    LogOff(LogOffBy::Nobody);
    QString why;
    if (!OpenForNextLogIn(why)) {
        errors::logLine(QStringLiteral("The idle log-off logged the user off; the database cannot be reached (%1), "
                                       "so the lock screen waits for the next log-in.")
                            .arg(why));
        ShowLockScreen();
        return;
    }
    LogInAfterLogOff();
}

// Stops every polling timer, the idle log-off's too; only a log-in starts them again.
void frmMain::mnuLock_Click()
{
    SetTimers(false);
    ShowLockScreen();
    mnuLock->setChecked(false);
}

void frmMain::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // Escape asks as the Exit button does: leaving at once would close every open window with
    // whatever it holds unsaved.
    if (KeyCode == Qt::Key_Escape) {
        cmdExit_Click();
        return;
    }
    if (KeyCode == Qt::Key_F2 || KeyCode == Qt::Key_F3 || KeyCode == Qt::Key_F5 || KeyCode == Qt::Key_F12)
        ui::msgBox(QStringLiteral("Hello"));
    // The lock screen from the keyboard leaves the timers running.
    if (KeyCode == Qt::Key_L && Shift.testFlag(Qt::ControlModifier) && Shift.testFlag(Qt::ShiftModifier))
        ShowLockScreen();
}

void frmMain::EndProgram()
{
    SetTimers(false);
    m_ended = true;
    ui::quit(0);
}

// The update batch an administrator may have left for the workstations, run as the program ends.
void frmMain::RunProgramUpdate()
{
    ModFunc::RunProgramUpdate(core::db(), ModFunc::programSurroundings());
}
