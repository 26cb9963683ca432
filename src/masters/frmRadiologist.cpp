/*
 * Looks up a doctor by code, shows the log-in ID and the reader or resident tag held for him, and
 * writes changes back. Enter in the code box runs LookUpDoctor, which loads the record into
 * m_loaded and registers the doctor with m_pick; cmdTagRad_Click saves through both. A look-up
 * therefore has to come before an update, and editing the code clears the details shown.
 */
#include "masters/frmRadiologist.h"

#include "core/State.h"
#include "masters/DoctorTags.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "security/AdministratorCheck.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRadiologist::frmRadiologist(QWidget *parent)
    : QDialog(parent)
{
    // Has to run first: the pick is given a reference to txtDoctorID, and connectSignals uses the
    // widgets made here.
    buildUi();
    // Update stays on: without a doctor looked up it says what to do.
    m_pick = std::make_unique<ui::RecordPick>(*txtDoctorID, std::vector<QWidget *>{});
    connectSignals();
}

// Defined where RecordPick is a complete type, which destroying m_pick needs.
frmRadiologist::~frmRadiologist() = default;

void frmRadiologist::buildUi()
{
    setObjectName(QStringLiteral("frmRadiologist"));
    setWindowTitle(QStringLiteral("Tag Doctor as"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Takes the member pointer by reference, so each call creates the box and stores it in its
    // member.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        form->addRow(QLatin1String(label), edit);
    };
    box(txtDoctorID, "txtDoctorID", "Doctor's Code : ");
    box(txtDoctorName, "txtDoctorName", "Doctor's Name :");
    box(txtEmployeeCode, "txtEmployeeCode", "LogIn ID : ");
    txtDoctorID->setMaximumWidth(FlexGrid::twipsToPixels(1500));
    txtEmployeeCode->setMaximumWidth(FlexGrid::twipsToPixels(1500));
    layout->addLayout(form);

    auto *group = new QGroupBox(this);
    auto *options = new QVBoxLayout(group);
    const char *captions[] = {"&Reader/Interventionist", "R&esident/Typist"};
    for (std::size_t i = 0; i < chkRadiologist.size(); ++i) {
        chkRadiologist[i] = new QRadioButton(QLatin1String(captions[i]), group);
        chkRadiologist[i]->setObjectName(QStringLiteral("chkRadiologist%1").arg(i));
        // The group keeps one chosen at most, yet a doctor with neither tag shows none.
        chkRadiologist[i]->setAutoExclusive(false);
        options->addWidget(chkRadiologist[i]);
    }
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdTagRad = new QPushButton(QStringLiteral("Update"), this);
    cmdTagRad->setObjectName(QStringLiteral("cmdTagRad"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *button : {cmdTagRad, cmdCancel}) {
        // Keeps Enter in a text box from clicking Update or Cancel; in the code box it means
        // search.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(3000));
}

void frmRadiologist::connectSignals()
{
    for (std::size_t i = 0; i < chkRadiologist.size(); ++i) {
        // 1 - i gives the other of two options, 0 for 1 and 1 for 0, so this holds only while
        // there are exactly two. Only switching on acts on the other one; the switch-off that
        // follows does nothing more, so the two handlers don't chase each other.
        QRadioButton *other = chkRadiologist[1 - i];
        connect(chkRadiologist[i], &QRadioButton::toggled, other, [other](bool chosen) {
            if (chosen)
                other->setChecked(false);
        });
    }
    // Another code shows nothing of the doctor shown before until it is looked up.
    ui::connect(txtDoctorID, &QLineEdit::textChanged, this, [this] { clearTags(); });
    ui::connect(cmdTagRad, &QPushButton::clicked, this, &frmRadiologist::cmdTagRad_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmRadiologist::cmdCancel_Click);
    txtDoctorID->installEventFilter(this);
}

// Each opening starts on an empty window.
void frmRadiologist::Form_Load()
{
    txtDoctorID->clear();
    // Called directly as well, since clearing a code box that is already empty emits no
    // textChanged.
    clearTags();
    m_pick->drop();
    m_loaded.forget();
}

// Leaves the code box alone, because this runs while the user is typing in it.
void frmRadiologist::clearTags()
{
    txtDoctorName->clear();
    txtEmployeeCode->clear();
    for (QRadioButton *option : chkRadiologist)
        option->setChecked(false);
}

void frmRadiologist::Form_Activate()
{
    if (txtDoctorID->isEnabled())
        txtDoctorID->setFocus();
}

// Takes the search text from the code box and replaces it with the code found. When the search
// returns nothing, the window stays as it was.
void frmRadiologist::LookUpDoctor()
{
    // A look-up changes nothing, so any failure is only told.
    try {
        const auto found = doctortags::searchDoctor(txtDoctorID->text());
        if (!found)
            return;
        txtDoctorID->setText(found->ResultCode);
        // Setting the same code again emits no textChanged, so the old details are cleared here
        // too. showTags relies on this, as it fills nothing in when no tags are read.
        clearTags();
        m_loaded.load(core::db(), doctortags::record(found->ResultCode));
        txtDoctorName->setText(found->listedName());
        showTags();
        // Comes after the reads, so a failure in any of them goes to the handler without this
        // doctor being picked.
        m_pick->pick(found->ResultCode);
        cmdTagRad->setFocus();
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok);
    }
}

// Reads by the code in the box, so LookUpDoctor must have put the found code there first.
void frmRadiologist::showTags()
{
    // A doctor not yet linked shows an empty log-in ID: nobody else's code is offered for him.
    if (const auto tags = doctortags::read(core::db(), txtDoctorID->text())) {
        txtEmployeeCode->setText(tags->userId);
        chkRadiologist[Reader]->setChecked(tags->radiologist);
        chkRadiologist[Resident]->setChecked(tags->resident);
    }
}

// Goes on only with a picked doctor and an approved acting user; otherwise it ends with nothing
// written. The write uses the code from the pick, not the text of the box. Neither option need be
// chosen: both flags then go out as false. The window stays open after a save, ready for another
// doctor.
void frmRadiologist::cmdTagRad_Click()
{
    const std::optional<QString> doctor = m_pick->forSave(
        QStringLiteral("No doctor is selected. \nInput Doctor's Code in text area and press Enter to search."),
        ui::Ok | ui::Exclamation);
    if (!doctor)
        return;
    const doctortags::Tags tags{txtEmployeeCode->text(), chkRadiologist[Reader]->isChecked(),
                                chkRadiologist[Resident]->isChecked()};
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    if (!m_loaded.save(core::db(), {acting.employeeCode(), core::state().department.CurrentDepartmentForm},
                       [&] { return doctortags::write(core::db(), *doctor, tags); })) {
        ui::msgBox(QStringLiteral("No doctor has the code %1.").arg(*doctor), ui::Ok | ui::Exclamation);
        return;
    }
    ui::msgBox(QStringLiteral("Data successfully saved."), ui::Ok | ui::Information);
}

void frmRadiologist::cmdCancel_Click()
{
    reject();
}

// Activation arrives each time the window becomes the active one, not just on opening, so focus
// goes back to the code box then too. The call is guarded because an exception must not escape
// into Qt's event delivery, and the event still goes on to QDialog.
bool frmRadiologist::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { Form_Activate(); });
    return QDialog::event(event);
}

bool frmRadiologist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main Enter key and the keypad one as different keys. Returning true ends
        // the key press here, so neither the box nor the dialog handles it again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { LookUpDoctor(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
