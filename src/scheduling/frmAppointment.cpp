/*
 * Records one appointment, or corrects one already booked, through a single stored procedure call.
 * The constructor builds the controls, connects them and then calls reset, which leaves the entry
 * disabled until New, or a caller handing over an appointment, enables it. Save checks the name,
 * then the time, then the acting user, and writes only when all three pass. The time rule lives in
 * timeRefusal, asked both when the focus leaves the time box and on Save. Closing runs through
 * done, which resets the window, so a later showing carries nothing over.
 */
#include "scheduling/frmAppointment.h"

#include "core/WorkstationClock.h"
#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "requests/shared/SaveCommands.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QString Alert = QStringLiteral("Message Alert");
// Has to fit the input mask of txtTime: five past two in the afternoon becomes "02:05 PM", two
// digits on each side of the colon and two capitals.
const QString TimeFormat = QStringLiteral("hh:mm AP");

} // namespace

frmAppointment::frmAppointment(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAppointment"));
    buildUi();
    connectSignals();
    // Comes last because it touches boxes and buttons that buildUi creates.
    reset();
}

void frmAppointment::buildUi()
{
    setWindowTitle(QStringLiteral("New Appointment"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("New Appointment"));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(Frame1);
    const auto box = [this](const char *name) {
        auto *edit = new QLineEdit(Frame1);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    txtNo = box("txtNo");
    txtNo->setReadOnly(true);
    txtPatientName = box("txtPatientName");
    dtpDate = new QDateEdit(Frame1);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtTime = box("txtTime");
    // Digits go at each 9, and letters after the > are made capitals. The colon and the space
    // belong to the mask, so an untouched box still gives them back as text; timeText allows for
    // that.
    txtTime->setInputMask(QStringLiteral("99:99 >AA;_"));
    txtProcedure = box("txtProcedure");
    txtDoctor = box("txtDoctor");
    txtContact = box("txtContact");
    form->addRow(QString(), txtNo);
    form->addRow(QStringLiteral("Patient Name"), txtPatientName);
    form->addRow(QStringLiteral("Date"), dtpDate);
    form->addRow(QStringLiteral("Time"), txtTime);
    form->addRow(QStringLiteral("Procedure"), txtProcedure);
    form->addRow(QStringLiteral("Doctor"), txtDoctor);
    form->addRow(QStringLiteral("Contact No."), txtContact);
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *buttons = new QHBoxLayout(Frame2);
    cmdNew = new QPushButton(QStringLiteral("&New"), Frame2);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Frame2);
    cmdSave = new QPushButton(QStringLiteral("&Save"), Frame2);
    for (QPushButton *b : {cmdNew, cmdCancel, cmdSave}) {
        // A push button in a dialog is otherwise a candidate for the Enter key, so Enter in a box
        // without the event filter, such as txtContact, could press one of these.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addWidget(Frame2);

    // These boxes and txtTime get the filter, which turns Enter into a move to the next control.
    for (QLineEdit *upper : {txtPatientName, txtProcedure, txtDoctor}) {
        upper->setValidator(new ui::UpperCase(upper));
        upper->installEventFilter(this);
    }
    txtTime->installEventFilter(this);
}

void frmAppointment::connectSignals()
{
    ui::connect(cmdNew, &QPushButton::clicked, this, &frmAppointment::cmdNew_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmAppointment::cmdSave_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmAppointment::cmdCancel_Click);
}

// Runs at construction and again at each closing. Emptying txtNo matters most: a number left there
// would make the next save correct that appointment. Disabling Frame1 disables every box inside
// it, while New and Cancel stay usable.
void frmAppointment::reset()
{
    for (QLineEdit *edit : {txtNo, txtPatientName, txtTime, txtProcedure, txtDoctor, txtContact})
        edit->clear();
    dtpDate->setDate(core::workstationToday());
    Frame1->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmAppointment::Form_Load()
{
    // Without a stored scheme the window keeps its default colours.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({lblTitle});
    }
    requests::logAction(QStringLiteral("Open New Appointment;"));
}

QString frmAppointment::timeText() const
{
    const QString text = txtTime->text().trimmed();
    // An empty masked box reads as ": ", which trims to ":" and counts as no time. A half-typed
    // time such as "1:" is passed on as it is, for timeRefusal to judge.
    return text == QLatin1String(":") ? QString() : text;
}

std::optional<QString> frmAppointment::timeRefusal() const
{
    // An empty time passes, so only typed text can be refused.
    if (const QString time = timeText(); !time.isEmpty() && !typed::time(time))
        return typed::timeRefused(txtTime->text());
    return std::nullopt;
}

void frmAppointment::txtTime_Validate(const QFocusEvent &event)
{
    // A message box, another window or the window's closing takes the focus without the clerk
    // leaving the box for another of the entry.
    const Qt::FocusReason reason = event.reason();
    // Only a move made by Tab, Backtab, mouse or shortcut counts as leaving the box. The flag
    // stops a second message while the first is being shown, and a disabled Frame1 means there is
    // no entry to check.
    if (m_sayingTime || !isVisible() || !Frame1->isEnabled()
        || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
            && reason != Qt::ShortcutFocusReason))
        return;
    // Cancel is never held up by the time; "&Save" says it itself, once.
    QWidget *next = QApplication::focusWidget();
    // Qt has already switched to the new focus widget when the old one gets its FocusOut, so this
    // is where the clerk is going. A target outside this window is let through; with no target at
    // all the time is still checked.
    if (next == cmdCancel || next == cmdSave || (next && next != this && !isAncestorOf(next)))
        return;
    const std::optional<QString> refusal = timeRefusal();
    if (!refusal)
        return;
    m_sayingTime = true;
    // Clears the flag on every way out, but only after the focus has been put back, so the message
    // and the refocusing are both covered.
    const auto said = qScopeGuard([this] { m_sayingTime = false; });
    ui::msgBox(*refusal, ui::Critical, Alert);
    txtTime->setFocus();
}

bool frmAppointment::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTime && event->type() == QEvent::FocusOut) {
        ui::guarded(this, [&] { txtTime_Validate(*static_cast<QFocusEvent *>(event)); });
        // The event is passed on after the check, so the box can still do its own focus handling.
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moves the focus as Tab would, with the same focus reason, so Enter in txtTime brings
            // on the time check too. Returning true consumes the key before the box or the dialog
            // sees it.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAppointment::cmdNew_Click()
{
    // Read once for both boxes; two readings around midnight could pair one day's date with the
    // other day's time.
    const QDateTime now = core::workstationNow();
    dtpDate->setDate(now.date());
    txtTime->setText(now.time().toString(TimeFormat));
    Frame1->setEnabled(true);
    cmdSave->setEnabled(true);
    requests::logAction(QStringLiteral("Click New; "));
}

// The checks run from the cheapest on, and each refusal returns before anything is written, with
// the entry left as typed. An empty txtNo is sent as an empty number, which stands for a new
// booking.
void frmAppointment::cmdSave_Click()
{
    // A name of blanks is no name: the appointment could never be found by it.
    if (txtPatientName->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Incomplete Record. Please Enter Patient Name"), ui::Critical, Alert);
        txtPatientName->setFocus();
        return;
    }
    // Said already when the box was left; a save pressed from the box itself says it here.
    if (const std::optional<QString> refusal = timeRefusal()) {
        ui::msgBox(*refusal, ui::Critical, Alert);
        txtTime->setFocus();
        return;
    }
    const core::State &s = core::state();
    // The appointment is recorded as the administrator's where the department asks for one.
    const security::ActingUser acting;
    // Without approval the save ends here and the boxes keep their values, so Save can be pressed
    // again.
    if (!acting.approved())
        return;
    // With a number the list's Edit handed over, the appointment is corrected rather than booked
    // a second time.
    core::db().call("radiology.spUltra_Appointment",
                    {names::stored(txtPatientName->text()), txtProcedure->text().trimmed(), txtDoctor->text().trimmed(),
                     dtpDate->date(), timeText(), txtContact->text().trimmed(), acting.employeeCode(),
                     s.department.CurrentRevenueID, txtNo->text().trimmed()});
    requests::logAction(QStringLiteral("Click Save; "));
    ui::msgBox(QStringLiteral("New Record has been added"), ui::Information, Alert);
    // Emptying txtNo makes the next Save a new booking instead of another correction. The date and
    // time stay, and the entry stays enabled, ready for the next patient.
    for (QLineEdit *edit : {txtNo, txtPatientName, txtDoctor, txtProcedure, txtContact})
        edit->clear();
    txtPatientName->setFocus();
}

void frmAppointment::cmdCancel_Click()
{
    requests::logAction(QStringLiteral("Exit New Appointment; "));
    // Closing a visible dialog goes through reject to done, so the reset happens there and a
    // cancel logs both the exit and the close.
    close();
}

// Accepting, rejecting and closing the visible window all end here, which makes it the one place
// for the reset. The logging is wrapped on its own, apart from the reset and the base call that
// hides the window.
void frmAppointment::done(int result)
{
    ui::guarded(this, [] { requests::logAction(QStringLiteral("Close New Appointment;")); });
    reset();
    QDialog::done(result);
}
