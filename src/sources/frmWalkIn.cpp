/*
 * Registers a walk-in patient from a blank form and passes the new number on when the assessment
 * window asked for it. Form_Load empties the form, and Enter then leads through the boxes in tab
 * order, filling in the age from the birth date on the way. cmdSave_Click checks the birth date
 * and the age, asks for approval, registers the patient, and only then sets NewEntry and closes.
 * FromAssessment has to be set by the opener before the save, and it lasts for one showing,
 * because done clears it.
 */
#include "sources/frmWalkIn.h"

#include "core/PatientAddress.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "lookups/frmPatientList.h"
#include "platform/components/Components.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "requests/assessment/frmAssess.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "sources/WalkInRegistration.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A maxLength of 0 means a box without a length limit and without the upper case validator. The
// town box uses it, since its text comes from the address look-up and is not typed.
QLineEdit *textBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
        box->setValidator(new ui::UpperCase(box));
    }
    return box;
}

} // namespace

frmWalkIn::frmWalkIn(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmWalkIn"));
    setWindowTitle(QStringLiteral("Walk-In Patient Entry"));
    buildUi();
    connectSignals();
}

void frmWalkIn::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(Shape2);
    Shape1 = new QFrame(Shape2);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto *heading = new QHBoxLayout(Shape1);
    Label6 = new QLabel(QStringLiteral("Walk-In Patient Entry"), Shape1);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont big = Label6->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    Label6->setFont(big);
    heading->addWidget(Label6);
    band->addWidget(Shape1);
    layout->addWidget(Shape2);

    auto *name = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto *names = new QGridLayout(name);
    txtSname = textBox(name, "txtSname", 30);
    txtFname = textBox(name, "txtFname", 30);
    txtMname = textBox(name, "txtMname", 30);
    const std::pair<const char *, QLineEdit *> nameRows[] = {
        {"Last Name", txtSname}, {"First Name", txtFname}, {"Middle Name", txtMname}};
    int row = 0;
    for (const auto &[caption, box] : nameRows) {
        names->addWidget(new QLabel(QLatin1String(caption), name), row, 0);
        names->addWidget(box, row++, 1);
    }
    layout->addWidget(name);

    auto *personal = new QHBoxLayout;
    auto *sex = new QGroupBox(QStringLiteral("Sex"), this);
    auto *sexes = new QVBoxLayout(sex);
    // The button group keeps the choice exclusive: checking one button unchecks the other, so
    // cmdSave_Click needs to look at optSex[0] alone.
    auto *sexGroup = new QButtonGroup(this);
    const char *sexCaptions[] = {"Male", "Female"};
    for (size_t i = 0; i < optSex.size(); ++i) {
        optSex[i] = new QRadioButton(QLatin1String(sexCaptions[i]), sex);
        optSex[i]->setObjectName(QStringLiteral("optSex%1").arg(i));
        sexGroup->addButton(optSex[i]);
        sexes->addWidget(optSex[i]);
    }
    personal->addWidget(sex);
    auto *dates = new QGridLayout;
    txtBirth = textBox(this, "txtBirth", 10);
    txtAge = textBox(this, "txtAge", 3);
    dates->addWidget(new QLabel(QStringLiteral("Birth Date"), this), 0, 0);
    dates->addWidget(txtBirth, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Age"), this), 1, 0);
    dates->addWidget(txtAge, 1, 1);
    personal->addLayout(dates);
    auto *civil = new QGroupBox(QStringLiteral("Civil Status"), this);
    auto *civils = new QGridLayout(civil);
    auto *civilGroup = new QButtonGroup(this);
    // The position in this list is the civil status code that cmdSave_Click stores, so Married is
    // 2. Reordering the captions would change the meaning of the codes written.
    const char *civilCaptions[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (size_t i = 0; i < optCivil.size(); ++i) {
        optCivil[i] = new QRadioButton(QLatin1String(civilCaptions[i]), civil);
        optCivil[i]->setObjectName(QStringLiteral("optCivil%1").arg(i));
        civilGroup->addButton(optCivil[i]);
        // Two buttons go on each row: number 3 (Widow/er) lands in row 1, column 1, and number 4
        // (Separated) in row 2, column 0.
        civils->addWidget(optCivil[i], int(i) / 2, int(i) % 2);
    }
    personal->addWidget(civil);
    layout->addLayout(personal);

    auto *address = new QGroupBox(QStringLiteral("Address"), this);
    auto *addresses = new QGridLayout(address);
    txtHouse = textBox(address, "txtHouse", 30);
    txtBarangay = textBox(address, "txtBarangay", 30);
    txtTown = textBox(address, "txtTown", 0);
    txtTown->setReadOnly(true);
    cmdAddress = new QPushButton(QStringLiteral("..."), address);
    cmdAddress->setObjectName(QStringLiteral("cmdAddress"));
    cmdAddress->setAutoDefault(false);
    addresses->addWidget(new QLabel(QStringLiteral("House No./Street"), address), 0, 0);
    addresses->addWidget(txtHouse, 0, 1, 1, 2);
    addresses->addWidget(new QLabel(QStringLiteral("Barangay"), address), 1, 0);
    addresses->addWidget(txtBarangay, 1, 1, 1, 2);
    addresses->addWidget(new QLabel(QStringLiteral("Province/Town"), address), 2, 0);
    addresses->addWidget(txtTown, 2, 1);
    addresses->addWidget(cmdAddress, 2, 2);
    layout->addWidget(address);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {cmdSave, cmdClose}) {
        // Without this, Qt makes push buttons in a dialog auto-default, and Enter could press one
        // while the user is still moving through the boxes.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Enter moves with focusNextChild, which follows this order, so the list decides the path of
    // both Tab and Enter. The address button comes last, after Close.
    QWidget *order[] = {txtSname, txtFname, txtMname, optSex[0], optSex[1], txtBirth, txtAge, optCivil[0],
                        optCivil[1], optCivil[2], optCivil[3], optCivil[4], optCivil[5], txtHouse, txtBarangay,
                        txtTown, cmdSave, cmdClose, cmdAddress};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The boxes the user types in get the Enter handling. The read-only town box and the radio
    // buttons are left out.
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay})
        box->installEventFilter(this);
}

void frmWalkIn::connectSignals()
{
    ui::connect(cmdAddress, &QPushButton::clicked, this, &frmWalkIn::cmdAddress_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmWalkIn::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmWalkIn::cmdClose_Click);
}

void frmWalkIn::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Every opening starts afresh: a window kept between showings would carry the last patient.
void frmWalkIn::Form_Load()
{
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay, txtTown})
        box->clear();
    // The form starts on Male and Single (optCivil[1]), so a choice is present in both groups even
    // if the user touches neither.
    optSex[0]->setChecked(true);
    optCivil[1]->setChecked(true);
    // The code goes together with the town text cleared above. Left behind, it would be saved for
    // the next patient while the town box shows nothing.
    AddressCode.clear();
    NewEntry = false;
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2, Shape1});
        scheme->applyOther({Label6});
    }
    log(QStringLiteral("Open Walk-In Patient Entry; "));
    txtSname->setFocus();
}

bool frmWalkIn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The age follows the birth year; a birth date that cannot be taken is said at once,
            // and the cursor stays in its box.
            if (watched == txtBirth && !txtBirth->text().trimmed().isEmpty()) {
                // The day is read once and used for both the check and the age, so the two agree
                // even around midnight. A blank birth date skips this block and lets the cursor
                // move on; cmdSave_Click is where it is refused.
                const QDate today = core::workstationToday();
                const std::optional<QDate> born = typed::birthDate(txtBirth->text(), today);
                if (!born) {
                    ui::msgBox(typed::birthDateRefused(txtBirth->text(), today), ui::Ok | ui::Information,
                               QStringLiteral("Message"));
                    txtBirth->setFocus();
                    return true;
                }
                txtAge->setText(QString::number(walkin::ageOn(*born, today)));
            }
            // Enter acts as Tab here, and returning true keeps the key from the box and the
            // dialog.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWalkIn::cmdAddress_Click()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria;
    // A look-up left without a pick changes nothing, so an address chosen earlier in this opening
    // stays.
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Addresses))
        return;
    txtTown->setText(core::townAndProvince(search.AddressRecord.Town, search.AddressRecord.Province));
    // The code is what gets saved as the zip code; the text in txtTown is for display. Both must
    // come from the same pick.
    AddressCode = search.AddressRecord.ResultCode;
}

// The checks run from the cheapest to the one that involves the user again: birth date, age, then
// approval. Each refusal returns before anything is written and leaves the entries in place, so
// the user can correct them and save again.
void frmWalkIn::cmdSave_Click()
{
    const QDate today = core::workstationToday();
    // The date is parsed again because the user may have left the box with Tab or the mouse, which
    // does not pass through the Enter check in eventFilter.
    const std::optional<QDate> born = typed::birthDate(txtBirth->text(), today);
    if (!born) {
        // A blank box gets the general request for a date, while typed text that was refused gets
        // the message that explains that text.
        ui::msgBox(txtBirth->text().trimmed().isEmpty() ? QStringLiteral("Pls enter a valid date to proceed..")
                                                        : typed::birthDateRefused(txtBirth->text(), today),
                   ui::Ok | ui::Information, QStringLiteral("Message"));
        txtBirth->setFocus();
        return;
    }
    // The age is checked on its own because it can be typed over after the birth date has filled
    // it. It is saved as it stands in the box, not worked out again from the date.
    if (const std::optional<QString> refused = walkin::ageRefused(txtAge->text())) {
        ui::msgBox(*refused, ui::Ok | ui::Information, QStringLiteral("Message"));
        txtAge->setFocus();
        return;
    }
    // The object lives until the method returns, so it spans the registration below and the call
    // that fetches the audit actor. Keep it a named local; a temporary would end with its own
    // statement.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    walkin::Patient patient;
    patient.lastName = txtSname->text();
    patient.firstName = txtFname->text();
    patient.middleName = txtMname->text();
    patient.address1 = txtHouse->text();
    patient.address2 = txtBarangay->text();
    patient.zipCode = AddressCode;
    patient.birthDate = *born;
    patient.age = txtAge->text();
    patient.sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    // The button's position is stored as text: with Married checked, i is 2 and civilStatus
    // becomes "2".
    for (size_t i = 0; i < optCivil.size(); ++i)
        if (optCivil[i]->isChecked())
            patient.civilStatus = QString::number(i);
    const std::optional<QString> number = walkin::registerPatient(core::db(), patient, audit::acting());
    // An empty result means no walk-in number was obtained. The window stays open with its
    // entries, and NewEntry stays False for the opener.
    if (!number) {
        ui::msgBox(QStringLiteral("No walk-in number could be taken. Please contact IT Department."),
                   ui::Ok | ui::Critical);
        return;
    }
    log(QStringLiteral("Click Save; "));
    // NewEntry is set before close, because the opener reads it once the window is gone. The
    // hand-over also has to come before close, since closing runs done, which clears
    // FromAssessment.
    NewEntry = true;
    if (FromAssessment)
        handOver(*number);
    close();
}

// The assessment window searches the new patient by his number when it comes back.
void frmWalkIn::handOver(const QString &number)
{
    // ui::form supplies the assessment window that the number is written to. The number goes into
    // the hospital number box and the last name box alike, and to the patient list as well.
    frmAssess &assess = ui::form<frmAssess>();
    assess.HospitalNumber = number;
    assess.txtHospNum->setText(number);
    assess.txtSname->setText(number);
    ui::form<frmPatientList>().takeWalkIn(number);
    // The request to search is raised last, when the number is already in place.
    assess.SearchNow = true;
}

void frmWalkIn::cmdClose_Click()
{
    log(QStringLiteral("Exit Walk-In Patient Entry; "));
    NewEntry = false;
    close();
}

// Closings meet here: close leads to reject through the dialog's close event, and Escape calls
// reject directly, which ends in done. That makes it the place to clear FromAssessment, so that a
// later opening from the cash patient window does not send its number to the assessment window.
void frmWalkIn::done(int result)
{
    ui::guarded(this, [this] { log(QStringLiteral("Exit Walk-In Patient Entry; ")); });
    FromAssessment = false;
    QDialog::done(result);
}
