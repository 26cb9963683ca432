/*
 * Gives a charged request another requesting doctor. A search brings the patient, the date and the
 * present doctor of a number and, when it finds a row, marks that number as picked; saving works
 * on the picked number, not on the text in the box. The new doctor is either one on file, found by
 * code, or a name written in by hand under code 0. Saving checks the code, settles who is acting,
 * and then writes the change and its audit record in one transaction.
 */
#include "worklists/frmChangeRequestDoc.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "security/AdministratorCheck.h"
#include "shell/DepartmentOptions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One procedure serves both ways: the third argument is "2" when the search reads a request and
// "1" when Save changes it.
const QString Procedure = QStringLiteral("radiology.spRadioChangeRequestDoctor");

} // namespace

frmChangeRequestDoc::frmChangeRequestDoc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangeRequestDoc"));
    setWindowTitle(QStringLiteral("Modify Requesting Doctor"));
    resize(FlexGrid::twipsToPixels(7500), FlexGrid::twipsToPixels(4800));
    auto *layout = new QVBoxLayout(this);
    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);
    // The row's first button is left out: with five buttons, those at index 1 to 4 are passed. The
    // row must hold at least one button, or begin() + 1 would run past the end.
    m_departments = std::make_unique<shell::DepartmentOptions>(
        std::vector<QRadioButton *>(optDepartment.begin() + 1, optDepartment.end()));
    auto *number = new QGroupBox(QStringLiteral("Chargeslip Number / OR Number"), this);
    auto *search = new QHBoxLayout(number);
    Text1 = new QLineEdit(number);
    Text1->setObjectName(QStringLiteral("Text1"));
    cmdSearch = new QPushButton(QStringLiteral("Search"), number);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    search->addWidget(Text1, 1);
    search->addWidget(cmdSearch);
    layout->addWidget(number);
    auto *form = new QFormLayout;
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        form->addRow(QLatin1String(label), edit);
    };
    box(Text2, "Text2", "Patient name");
    box(Text3, "Text3", "TransDate");
    box(Text4, "Text4", "Doctor Name");
    auto *doctor = new QHBoxLayout;
    // Starts at 0, the code of a written-in doctor, so a name can be typed beside it without a
    // look-up.
    txtDoctorID = new QLineEdit(QStringLiteral("0"), this);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(FlexGrid::twipsToPixels(1200));
    txtDoctor = new QLineEdit(this);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    cmdDoctor = new QPushButton(QStringLiteral("..."), this);
    cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(txtDoctor, 1);
    doctor->addWidget(cmdDoctor);
    form->addRow(QStringLiteral("New Doctor"), doctor);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmbSave = new QPushButton(QStringLiteral("Save"), this);
    cmbSave->setObjectName(QStringLiteral("cmbSave"));
    buttons->addWidget(cmbSave);
    layout->addLayout(buttons);
    // Without this, Enter in a line edit could press one of these buttons, and Enter in the code
    // box is meant for the doctor look-up alone.
    for (QPushButton *b : {cmdSearch, cmdDoctor, cmbSave})
        b->setAutoDefault(false);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmChangeRequestDoc::cmdSearch_Click);
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmChangeRequestDoc::cmdDoctor_Click);
    ui::connect(cmbSave, &QPushButton::clicked, this, &frmChangeRequestDoc::cmbSave_Click);
    // Another number is not the request shown: what its search brought goes, and Save waits for
    // a search of it.
    m_request = std::make_unique<ui::RecordPick>(*Text1, std::vector<QWidget *>{cmbSave});
    m_request->emptiesOnEdit({Text2, Text3, Text4});
    // A code typed over the doctor picked stands beside no name until it is looked up (Enter).
    m_doctor = std::make_unique<ui::LookedUpCodes>();
    m_doctor->add(*txtDoctorID, {txtDoctor});
    ui::connect(txtDoctorID, &QLineEdit::returnPressed, this, &frmChangeRequestDoc::cmdDoctor_Click);
    // Taken after all controls are built, as each opening goes back to this state.
    m_built.capture(*this);
}

// Defaulted here because the unique_ptr members need the full types they delete, which this file
// includes.
frmChangeRequestDoc::~frmChangeRequestDoc() = default;

// The controls are restored first and the department buttons rebuilt after that. Dropping the pick
// last means the window opens with no request chosen, whatever an earlier opening left.
void frmChangeRequestDoc::Form_Load()
{
    m_built.restore();
    LoadDepartmentOptions();
    m_request->drop();
}

// The switch takes the department's setup record with it, as every department switch does.
void frmChangeRequestDoc::LoadDepartmentOptions()
{
    m_departments->rebuild();
}

// The number is picked after its details are in the boxes, so a picked request always has its own
// patient and doctor shown. A number without a row drops the earlier pick too.
void frmChangeRequestDoc::cmdSearch_Click()
{
    const QString number = Text1->text().trimmed();
    const db::Recordset rs =
        core::db().call(Procedure, {number, core::state().department.CurrentRevenueID, QStringLiteral("2")});
    if (rs.empty()) {
        m_request->drop();
        return;
    }
    Text2->setText(rs.text(0, "PatientName"));
    Text3->setText(rs.text(0, "TransDate"));
    Text4->setText(rs.text(0, "DoctorName"));
    m_request->pick(number);
}

// Runs for the "..." button and for Enter in the code box, with the typed code as the criterion.
// When the search gives nothing, both boxes keep what they hold.
void frmChangeRequestDoc::cmdDoctor_Click()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria = txtDoctorID->text().trimmed();
    if (!search.SearchListing(criteria, 1))
        return;
    const Searchlet::DoctorRecord &d = search.DoctorRecord;
    txtDoctorID->setText(d.ResultCode);
    txtDoctor->setText(d.listedName());
}

void frmChangeRequestDoc::cmbSave_Click()
{
    const QString code = txtDoctorID->text().trimmed();
    // The number of the last successful search. It is empty when nothing is picked, and Save then
    // ends without a message.
    const std::optional<QString> &number = m_request->key();
    if (code.isEmpty() || !number)
        return;
    // Compared as text after trimming: " 0 " is a written-in doctor, while "00" is not and has to
    // be found among the doctors on file.
    const bool writtenIn = code == QLatin1String("0");
    // A doctor on file is the one his look-up brought, named beside his code.
    if (!writtenIn && txtDoctor->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Pls verify the doctor code."), ui::Ok, QStringLiteral("Radiology"));
        txtDoctorID->setFocus();
        return;
    }
    try {
        db::Connection &db = core::db();
        // The name box can be typed in, so a name beside the code does not prove that the code
        // exists. A written-in doctor has no record and skips this test.
        if (!writtenIn
            && db.query("SELECT DoctorID FROM build_file.tbCoDoctor WHERE DoctorID = :code", {{":code", code}}).empty()) {
            ui::msgBox(QStringLiteral("Pls verify the doctor code."), ui::Ok, QStringLiteral("Radiology"));
            return;
        }
        // The change is recorded as the administrator's where the department asks for one.
        const security::ActingUser acting;
        // Leaves before the transaction opens, so without approval nothing is written.
        if (!acting.approved())
            return;
        db::Transaction tx(db);
        // The name is sent for a written-in doctor only: code 0 goes with the typed name, a code
        // such as 125 with an empty string.
        db.call(Procedure, {*number, core::state().department.CurrentRevenueID, QStringLiteral("1"), code,
                            writtenIn ? txtDoctor->text().trimmed() : QString()});
        // Text4 still holds the doctor the search found, so the record names the former doctor and
        // the new one. It runs on the same connection, inside the transaction, so a failure here
        // also keeps the change from being committed.
        audit::write(db, {acting.employeeCode(), core::state().department.CurrentDepartmentForm},
                     audit::changeRequestingDoctor(*number, Text4->text(), txtDoctor->text()));
        tx.commit();
    } catch (const std::exception &e) {
        // The window stays open with its entries, so the user can try again.
        ui::msgBox(errors::logged(this, e), ui::Ok, QStringLiteral("Radiology"));
        return;
    }
    ui::msgBox(QStringLiteral("Done."), ui::Ok, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    close();
}
