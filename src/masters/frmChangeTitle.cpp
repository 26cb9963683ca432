/*
 * Finds a doctor, shows his position and extension name, and saves changes to them together with
 * the values they replace. cmdDoctor_Click fills the boxes, the old values, m_loaded and the pick
 * in m_doctor; cmbSave_Click needs that pick and passes old and new values to
 * doctortags::writeTitle. Editing the doctor's code undoes the look-up, so the old values cannot
 * end up beside another doctor. A successful save runs Form_Load again, which leaves the window
 * empty for the next doctor.
 */
#include "masters/frmChangeTitle.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "masters/DoctorTags.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "security/AdministratorCheck.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChangeTitle::frmChangeTitle(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Form_Load restores what is captured here, so the controls must be complete by now. m_doctor
    // must exist before the first Form_Load as well, since that drops it without a null check.
    m_built.capture(*this);
}

// Kept out of the header because deleting m_doctor needs the full ui::RecordPick type, which is
// only declared there.
frmChangeTitle::~frmChangeTitle() = default;

void frmChangeTitle::buildUi()
{
    setObjectName(QStringLiteral("frmChangeTitle"));
    setWindowTitle(QStringLiteral("Doctor's Title and Position"));
    auto *layout = new QVBoxLayout(this);

    auto *search = new QGroupBox(QStringLiteral("Search Doctor"), this);
    auto *searchRow = new QHBoxLayout(search);
    txtDoctorID = new QLineEdit(search);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(FlexGrid::twipsToPixels(1200));
    txtDoctor = new QLineEdit(search);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    cmdDoctor = new QPushButton(QStringLiteral("..."), search);
    cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
    searchRow->addWidget(txtDoctorID);
    searchRow->addWidget(txtDoctor, 1);
    searchRow->addWidget(cmdDoctor);
    layout->addWidget(search);

    // Takes the pointer by reference so that the new box lands in the member itself; each box gets
    // a frame whose heading serves as its label.
    const auto framed = [&](QLineEdit *&edit, const char *name, const char *heading) {
        auto *frame = new QGroupBox(QLatin1String(heading), this);
        auto *row = new QHBoxLayout(frame);
        edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(name));
        row->addWidget(edit);
        layout->addWidget(frame);
    };
    framed(txtTitle, "txtTitle", "DOCTOR TITLE");
    framed(Text1, "Text1", "DOCTOR EXTENSION");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmbSave = new QPushButton(QStringLiteral("&Save"), this);
    cmbSave->setObjectName(QStringLiteral("cmbSave"));
    buttons->addWidget(cmbSave);
    layout->addLayout(buttons);
    for (QPushButton *button : {cmdDoctor, cmbSave})
        button->setAutoDefault(false);
    resize(FlexGrid::twipsToPixels(6000), FlexGrid::twipsToPixels(3600));
}

void frmChangeTitle::connectSignals()
{
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmChangeTitle::cmdDoctor_Click);
    ui::connect(cmbSave, &QPushButton::clicked, this, &frmChangeTitle::cmbSave_Click);
    // Another code typed is not the doctor shown: what his look-up brought goes, and Save waits
    // for the look-up of the code typed.
    m_doctor = std::make_unique<ui::RecordPick>(*txtDoctorID, std::vector<QWidget *>{cmbSave});
    // The old values have no box of their own, so the callback clears them along with the three
    // boxes.
    m_doctor->emptiesOnEdit({txtDoctor, txtTitle, Text1}, [this] {
        m_oldPosition.clear();
        m_oldExtension.clear();
    });
    txtDoctorID->installEventFilter(this);
}

// Each opening starts on an empty window.
void frmChangeTitle::Form_Load()
{
    m_built.restore();
    for (QLineEdit *box : {txtDoctorID, txtDoctor, txtTitle, Text1})
        box->clear();
    m_oldPosition.clear();
    m_oldExtension.clear();
    m_doctor->drop();
    m_loaded.forget();
}

void frmChangeTitle::cmdDoctor_Click()
{
    // Without a pick the code as typed is still looked up.
    if (const auto found = doctortags::searchDoctor(txtDoctorID->text().trimmed())) {
        txtDoctorID->setText(found->ResultCode);
        txtDoctor->setText(found->listedName());
    }
    // Uses the code now in the box: the one picked in the search or, without a pick, the one
    // typed.
    m_loaded.load(core::db(), doctortags::record(txtDoctorID->text()));
    const auto title = doctortags::readTitle(core::db(), txtDoctorID->text());
    // Without a title there is nothing to change, so no doctor remains picked for Save.
    if (!title) {
        m_doctor->drop();
        return;
    }
    txtTitle->setText(title->position);
    Text1->setText(title->extension);
    m_oldPosition = title->position;
    m_oldExtension = title->extension;
    // Picked only after the title has been read and the old values are set, so Save does not get a
    // doctor without them.
    m_doctor->pick(txtDoctorID->text());
}

void frmChangeTitle::cmbSave_Click()
{
    const std::optional<QString> code = m_doctor->forSave(QStringLiteral("No doctor is selected."));
    if (!code)
        return;
    // The old values are those read at the look-up, not a fresh reading; the new ones are whatever
    // the boxes hold now.
    const doctortags::Title old{m_oldPosition, m_oldExtension};
    const doctortags::Title changed{txtTitle->text(), Text1->text()};
    {
        // The acting user lives only inside this block and is gone before the success message and
        // the reload. The actor for the audit record is taken after the approval, while he still
        // exists.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        const audit::Actor actor = audit::acting();
        // The result of writeTitle comes back through save; false means the doctor is not tagged
        // as radiologist. He is then dropped, so another look-up is needed before the next save.
        if (!m_loaded.save(core::db(), actor,
                           [&] { return doctortags::writeTitle(core::db(), *code, txtDoctor->text(), old, changed, actor); })) {
            ui::msgBox(QStringLiteral("The doctor is not tagged as radiologist."), ui::Ok | ui::Exclamation);
            m_doctor->drop();
            return;
        }
    }
    ui::msgBox(QStringLiteral("Done."), ui::Ok);
    Form_Load();
}

bool frmChangeTitle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Enter keys count, the main one and the one on the keypad. Returning true ends the
        // key here, so the dialog does not act on it too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { cmdDoctor_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
