/*
 * Takes the names, sex and birth date of a new out-patient, saves them and shows the numbers the
 * patient was given. cmdSave_Click goes in fixed steps: it reads the boxes, checks the date, then
 * the whole entry, and calls registerOutpatient only when both pass. A refusal or a failed save
 * returns with the window open and its text kept. HospNum and IdNum are filled after a successful
 * save and emptied by Form_Load, so they have to be read before the next opening.
 */
#include "lookups/frmRegisterOutpatient.h"

#include "core/WorkstationClock.h"
#include "lookups/OutpatientRegistration.h"
#include "platform/db/Error.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Register New Patient");
const QString NotRegistered = QStringLiteral(
    "The patient was not registered; nothing was saved. The names stay in this window: press Save to try again, "
    "or call the IT Department if it fails again.");

} // namespace

frmRegisterOutpatient::frmRegisterOutpatient(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmRegisterOutpatient::buildUi()
{
    setWindowTitle(Title);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    txtLastName = new QLineEdit(this);
    txtFirstName = new QLineEdit(this);
    txtMiddleName = new QLineEdit(this);
    for (QLineEdit *box : {txtLastName, txtFirstName, txtMiddleName}) {
        box->setMaxLength(60);
        box->setValidator(new ui::UpperCase(box));
    }
    cmbSex = new QComboBox(this);
    // The blank first item stands for no choice yet; Form_Load returns to it by index 0.
    cmbSex->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    txtBirthDate = new QLineEdit(this);
    txtBirthDate->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    form->addRow(QStringLiteral("Last Name :"), txtLastName);
    form->addRow(QStringLiteral("First Name :"), txtFirstName);
    form->addRow(QStringLiteral("Middle Name :"), txtMiddleName);
    form->addRow(QStringLiteral("Sex :"), cmbSex);
    form->addRow(QStringLiteral("Birth Date :"), txtBirthDate);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Both buttons keep QDialog's auto-default, so Enter in a text box presses Save, the first of
    // the two in tab order.
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
}

void frmRegisterOutpatient::connectSignals()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmRegisterOutpatient::cmdSave_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frmRegisterOutpatient::Form_Load()
{
    HospNum.clear();
    IdNum.clear();
    txtLastName->setText(SearchCriteria.trimmed().toUpper());
    for (QLineEdit *box : {txtFirstName, txtMiddleName, txtBirthDate})
        box->clear();
    cmbSex->setCurrentIndex(0);
    // Every opening starts at the surname, as the first did: the clerk's Tab then walks the names.
    txtLastName->setFocus();
}

void frmRegisterOutpatient::cmdSave_Click()
{
    lookups::NewOutpatient patient{txtLastName->text().trimmed(), txtFirstName->text().trimmed(),
                                   txtMiddleName->text().trimmed(), cmbSex->currentText(), {}};
    const QString born = txtBirthDate->text().trimmed();
    // An empty box skips the date check and leaves BirthDate unset for checkRegistration to see.
    if (!born.isEmpty()) {
        // Taken once, so the check and the wording of its refusal go by the same day, even around
        // midnight.
        const QDate today = core::workstationToday();
        const std::optional<QDate> date = typed::birthDate(born, today);
        if (!date) {
            ui::msgBox(typed::birthDateRefused(born, today), ui::Ok | ui::Exclamation, Title);
            txtBirthDate->setFocus();
            return;
        }
        patient.BirthDate = *date;
    }
    // A returned text is the reason for the refusal; the focus goes to the last name whichever
    // entry it concerns.
    if (const auto problem = lookups::checkRegistration(patient)) {
        ui::msgBox(*problem, ui::Ok | ui::Exclamation, Title);
        txtLastName->setFocus();
        return;
    }
    // Declared outside the try block because the numbers are used after it.
    lookups::Registered numbers;
    try {
        numbers = lookups::registerOutpatient(*Connection, patient);
    } catch (const db::Error &e) {
        // The registration writes in one transaction: a failure leaves nothing, and the names
        // stay in the window to save again. The database's words are for the log.
        if (e.kind() == db::Error::Kind::ConnectionLost || e.kind() == db::Error::Kind::Busy) {
            errors::reportSave(this, e, NotRegistered);
        } else {
            errors::logged(this, e);
            ui::msgBox(NotRegistered, ui::Ok | ui::Critical, Title);
        }
        // Leaves the window open with HospNum and IdNum still empty; another Save starts over from
        // the boxes.
        return;
    }
    HospNum = numbers.HospNum;
    IdNum = numbers.IdNum;
    ui::msgBox(QStringLiteral("The patient is registered.\r\nHospital number: %1\r\nRegistration number: %2")
                   .arg(HospNum, IdNum),
               ui::Ok | ui::Information, Title);
    accept();
}
