/*
 * Withdraws a stored radiology result once it has been found again by accession and hospital
 * number. A successful Retrieve remembers both numbers in m_request and m_hospNum and switches
 * cmdDelete on; typing in either number box switches it off. The cancellation works from the
 * remembered numbers, not from what the boxes hold at that moment. CancelledBy is written from
 * outside before the cancellation and emptied in done(), so it lasts for one opening of the
 * window.
 */
#include "worklists/frmRequestNumEntry.h"

#include "core/SessionDoctor.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/clsPatientInfo.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Vezarorizi Ruzader Azaduz");
// The old notation has blue in the top byte: C0 is blue and the two FF are green and red, which
// gives the pale yellow (FF, FF, C0).
const QColor Focused(0xFF, 0xFF, 0xC0);   // 0xC0FFFF as the old colours wrote it

} // namespace

frmRequestNumEntry::frmRequestNumEntry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestNumEntry"));
    setWindowTitle(QStringLiteral("Verified Result Cancellation"));
    resize(FlexGrid::twipsToPixels(7800), FlexGrid::twipsToPixels(6200));
    auto *layout = new QVBoxLayout(this);
    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);
    auto *form = new QFormLayout;
    // Takes the member pointer by reference, so one call both creates the box and sets the member.
    // The order of the calls is the order of the rows.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label, bool readOnly) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        form->addRow(QLatin1String(label), edit);
    };
    box(txtRequestNum, "txtRequestNum", "Accession Number:", false);
    box(txtHospNum, "txtHospNum", "Hospital Number:", false);
    cmdRetrieve = new QPushButton(QStringLiteral("&Retrieve"), this);
    cmdRetrieve->setObjectName(QStringLiteral("cmdRetrieve"));
    form->addRow(QString(), cmdRetrieve);
    box(txtPatientName, "txtPatientName", "Patient Name :", true);
    box(txtAgeSex, "txtAgeSex", "Age/Sex :", true);
    box(txtDateVerified, "txtDateVerified", "Verified Date :", true);
    box(txtExam, "txtExam", "Exam Name:", true);
    box(txtRadiologist, "txtRadiologist", "Verifier:", true);
    txtCancelReason = new QTextEdit(this);
    txtCancelReason->setObjectName(QStringLiteral("txtCancelReason"));
    txtCancelReason->setAcceptRichText(false);
    form->addRow(QStringLiteral("Cancel Reason:"), txtCancelReason);
    layout->addLayout(form, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdDelete = new QPushButton(QStringLiteral("&Cancel Result"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdRetrieve, cmdDelete, cmdCancel}) {
        // In a QDialog, Enter presses an auto-default button. With that off, Enter in a number box
        // can't start the cancellation by accident.
        b->setAutoDefault(false);
        if (b != cmdRetrieve)
            buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Slot 0 is the unused one, so the buttons handed over start at index 1.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options));
    for (QLineEdit *edit : {txtRequestNum, txtHospNum})
        edit->installEventFilter(this);
    ui::connect(cmdRetrieve, &QPushButton::clicked, this, &frmRequestNumEntry::cmdRetrieve_Click);
    ui::connect(cmdDelete, &QPushButton::clicked, this, &frmRequestNumEntry::cmdDelete_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // A number changed after Retrieve is no longer the result shown: its details go with it.
    for (QLineEdit *edit : {txtRequestNum, txtHospNum})
        ui::connect(edit, &QLineEdit::textEdited, this, [this] {
            // textEdited comes from the user's typing and not from setText. The remembered numbers
            // stay as they are; the disabled button is what holds the cancellation back until the
            // next Retrieve.
            cmdDelete->setEnabled(false);
            clearDetails();
        });
    // Must stay last: what is built or changed after the capture would not be part of the state
    // that Form_Load restores.
    m_built.capture(*this);
}

// Defined here because the header only forward-declares DepartmentOptions, and the unique_ptr
// needs the complete type to delete it.
frmRequestNumEntry::~frmRequestNumEntry() = default;

// The restore comes first, since the colours, the department row and the disabled button are laid
// over the restored controls. The remembered numbers are not controls, so they are emptied
// separately.
void frmRequestNumEntry::Form_Load()
{
    m_built.restore();
    const core::State &s = core::state();
    if (const auto scheme = security::ColorScheme::load(s.setup))
        scheme->applyBack({this});
    if (s.setup.SetupUnifiedSections)
        m_departments->rebuild();
    cmdDelete->setEnabled(false);
    m_request.clear();
    m_hospNum.clear();
}

// Closing, accepting and rejecting a QDialog all end here, so the next opening can't inherit the
// employee code of this one.
void frmRequestNumEntry::done(int result)
{
    CancelledBy.clear();
    QDialog::done(result);
}

// The cast holds because the filter is installed on the two number boxes alone, both QLineEdit.
// The event is passed on, so the box still handles its focus as usual.
bool frmRequestNumEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *edit = static_cast<QLineEdit *>(watched);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? Focused : QColor(Qt::white));
        edit->setPalette(p);
    }
    return QDialog::eventFilter(watched, event);
}

void frmRequestNumEntry::clearDetails()
{
    for (QLineEdit *edit : {txtPatientName, txtAgeSex, txtDateVerified, txtExam, txtRadiologist})
        edit->clear();
}

void frmRequestNumEntry::cmdRetrieve_Click()
{
    // The earlier find is forgotten before the checks, so each early return below leaves nothing
    // that could be cancelled.
    cmdDelete->setEnabled(false);
    m_request.clear();
    m_hospNum.clear();
    const QString request = txtRequestNum->text();
    const QString hospNum = txtHospNum->text();
    if (hospNum.isEmpty() || request.isEmpty()) {
        ui::msgBox(QStringLiteral("Please provide Patient request's ACCESSION and HOSPITAL number."),
                   ui::Ok | ui::Information, Title);
        (request.isEmpty() ? txtRequestNum : txtHospNum)->setFocus();
        return;
    }
    const core::State &s = core::state();
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_InquiryResult"), {s.department.CurrentDepartmentGtype, request});
    // Only a stored result of this patient's request can be withdrawn.
    if (rs.empty() || rs.text(0, "ResultRequestNum").isEmpty()
        || rs.text(0, "HospNum").trimmed() != hospNum.trimmed()) {
        // One message serves three cases: no row, a row without a stored result, and a result of
        // another hospital number. Hospital number 123 with request 456 reads "(123-456)".
        ui::msgBox(QStringLiteral("Result not found! (") + hospNum + QLatin1Char('-') + request + QLatin1Char(')'),
                   ui::Ok | ui::Critical, Title);
        clearDetails();
        return;
    }
    QString none;
    StoredProcs::GetDoctorOfUser(none);
    txtExam->setText(rs.text(0, "Examination"));
    txtRadiologist->setText(rs.text(0, "Radiologist"));
    txtDateVerified->setText(rs.dateTime(0, "ResultDate").toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
    clsPatientInfo patient;
    if (patient.Search(hospNum, {}, {}, {})) {
        txtPatientName->setText(patient.FirstName() + QLatin1Char(' ') + patient.LastName());
        txtAgeSex->setText(patient.Sex() + QLatin1Char('/') + patient.Age());
    } else {
        // A failed patient look-up blanks the name and age/sex but doesn't stop the cancellation,
        // because the result itself was found.
        txtPatientName->clear();
        txtAgeSex->clear();
    }
    // Set after all checks have passed. The hospital number is kept as typed, although the
    // comparison above ignored blanks around it.
    m_request = request;
    m_hospNum = hospNum;
    cmdDelete->setEnabled(true);
}

// Asks for confirmation, then for the acting user's approval, then checks the reason. Leaving at
// one of these steps changes nothing and keeps the window open with the result still retrieved.
void frmRequestNumEntry::cmdDelete_Click()
{
    if (m_request.isEmpty())
        return;
    if (ui::msgBox(QStringLiteral("Proceed on Result Cancellation?"), ui::YesNo | ui::Question | ui::DefaultButton2, Title)
        != ui::Answer::Yes)
        return;
    const core::State &s = core::state();
    const security::ActingUser acting(s.setup.SetupLoginID);
    if (!acting.approved())
        return;
    // A reason made of blanks or line breaks alone trims to nothing and is refused like an empty
    // one.
    const QString reason = txtCancelReason->toPlainText().trimmed();
    if (reason.isEmpty()) {
        ui::msgBox(QStringLiteral("Reason for cancellation or result is empty"), ui::Ok, QStringLiteral("Radiology"));
        return;
    }
    // The log line is filed under the logged-in user, while this code, which may be another
    // employee's, goes to the procedure and to the end of the log text.
    const QString by = CancelledBy.isEmpty() ? s.session.CurrentUser.employeecode : CancelledBy;
    // The withdrawal and its line in the user's log stand or fall together.
    db::Connection &c = core::db();
    try {
        // Both calls go through the same connection c, which is what puts them in this
        // transaction. A throw from either one skips the commit.
        db::Transaction tx(c);
        c.call(QStringLiteral("radiology.Radio_DeleteWrongResult"),
               {m_request, s.department.CurrentRevenueID, m_hospNum, by, reason});
        core::SharedFunctions().AppendLogLine(c, s.session.UserEmployeeCode,
                                              QStringLiteral("Cancelled Result with administrator right,") + m_request
                                                  + QLatin1Char('-') + txtPatientName->text() + QStringLiteral("; ")
                                                  + by);
        tx.commit();
    } catch (const linemoves::Refused &refused) {
        // Another workstation moved the line since its result was retrieved here.
        ui::msgBox(refused.message() + QStringLiteral("\n\nNothing was changed."), ui::Ok | ui::Exclamation, Title);
        // The window stays open, but the cancellation needs a new Retrieve that reads the line as
        // it is now.
        cmdDelete->setEnabled(false);
        return;
    }
    // The transaction's scope has ended by now, so it isn't held open while the user reads the
    // message.
    ui::msgBox(QStringLiteral("Request already updated. You can now enter new result."), ui::Ok | ui::Information,
               QStringLiteral("Update Successful"));
    close();
}
