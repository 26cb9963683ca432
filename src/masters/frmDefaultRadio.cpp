/*
 * Shows the default radiologist of the current department and lets the user replace him with one
 * found by last name. Form_Load reads the stored doctor; leaving the last-name box runs
 * txtSname_Validate, which searches and fills all four boxes. Both make the doctor the pick in
 * m_doctor, which cmdOk_Click requires. Save writes him to the database first and then to the
 * shared department state, so the running program uses the new default at once. Opening, saving
 * and closing are logged.
 */
#include "masters/frmDefaultRadio.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "masters/DefaultRadiologist.h"
#include "masters/DoctorTags.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/TextEntry.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entries go under the employee code of the session's user, not under that of the acting user who
// approves a save.
void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

} // namespace

frmDefaultRadio::frmDefaultRadio(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // The doctor is the code a pick brought; the names beside it came with him, so a last name
    // typed over his drops him and empties his code and other names.
    m_doctor = std::make_unique<ui::RecordPick>(*txtCode, std::vector<QWidget *>{cmdOk});
    m_doctor->emptiesOnEdit({txtSname, txtFname, txtMname});
    m_doctor->dropsOnEdit({txtSname});
    m_built.capture(*this);
}

// Defined where ui::RecordPick is a full type, as the unique_ptr in m_doctor needs it for
// deletion.
frmDefaultRadio::~frmDefaultRadio() = default;

void frmDefaultRadio::buildUi()
{
    setObjectName(QStringLiteral("frmDefaultRadio"));
    setWindowTitle(QStringLiteral("Default Radiologist"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Default Radiologist"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *form = new QFormLayout;
    // With typed false the box is read-only. Only the last name can be typed; code, first and
    // middle name change through a pick or a load.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label, bool typed) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(!typed);
        form->addRow(QLatin1String(label), edit);
    };
    box(txtCode, "txtCode", "Doctors Code", false);
    box(txtSname, "txtSname", "Last Name", true);
    box(txtFname, "txtFname", "First Name", false);
    box(txtMname, "txtMname", "Middle Name", false);
    txtCode->setMaximumWidth(FlexGrid::twipsToPixels(1500));
    // QLineEdit does not take ownership of a validator, so the box is passed to it as its parent.
    txtSname->setValidator(new ui::UpperCase(txtSname));
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = new QPushButton(QStringLiteral("&Save"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *button : {cmdOk, cmdClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(5000), FlexGrid::twipsToPixels(3200));
}

void frmDefaultRadio::connectSignals()
{
    ui::connect(cmdOk, &QPushButton::clicked, this, &frmDefaultRadio::cmdOk_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmDefaultRadio::cmdClose_Click);
    txtSname->installEventFilter(this);
}

void frmDefaultRadio::Form_Load()
{
    // Comes first, so that the colours and the doctor set below are not overwritten by the
    // restored state.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    log(QStringLiteral("Open Default Radiologist form; "));
    m_loaded.load(core::db(), defaultradiologist::record(core::state().department.CurrentRevenueID));
    // A department without a stored default gets an empty Doctor, which leaves all four boxes
    // blank instead of failing.
    const auto doctor = defaultradiologist::read(core::db(), core::state().department.CurrentRevenueID)
                            .value_or(defaultradiologist::Doctor{});
    txtCode->setText(doctor.code);
    txtSname->setText(doctor.lastName);
    txtFname->setText(doctor.firstName);
    txtMname->setText(doctor.middleName);
    // A code that is empty or just spaces counts as no doctor, so nothing is picked and Save has
    // nobody to write.
    if (!doctor.code.trimmed().isEmpty())
        m_doctor->pick(doctor.code);
}

void frmDefaultRadio::txtSname_Validate()
{
    if (txtSname->text().isEmpty())
        return;
    // If the search brings no doctor, the typed name stays in the box but is not a pick, so Save
    // still refuses it. A find replaces the typed text with the doctor's full last name.
    const auto d = doctortags::searchDoctor(txtSname->text());
    if (!d)
        return;
    txtCode->setText(d->ResultCode);
    txtSname->setText(d->LastName);
    txtFname->setText(d->FirstName);
    txtMname->setText(d->MiddleName);
    m_doctor->pick(d->ResultCode);
}

void frmDefaultRadio::cmdOk_Click()
{
    // The doctor picked, with the names his pick brought: any typing over them dropped him.
    const auto code = m_doctor->forSave(QStringLiteral("Please type the doctor's last name and leave the box to "
                                                       "pick him first."));
    if (!code)
        return;
    const defaultradiologist::Doctor doctor{*code, txtSname->text(), txtFname->text(), txtMname->text()};
    {
        // The approval covers just the write: without it the method returns with the window open
        // and the department state untouched.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        const audit::Actor actor = audit::acting();
        m_loaded.save(core::db(), actor, [&] {
            defaultradiologist::save(core::db(), core::state().department.CurrentRevenueID, doctor, actor);
        });
    }
    log(QStringLiteral("Click Save; "));
    // Reached only after the write has returned, so a save that throws leaves the old default in
    // the shared state. Code and name pass through savedCode and savedName instead of being copied
    // from the boxes.
    core::Department &department = core::state().department;
    department.DefaultRadiologistCode = defaultradiologist::savedCode(doctor);
    department.DefaultRadiologistName = defaultradiologist::savedName(doctor);
    accept();
}

void frmDefaultRadio::cmdClose_Click()
{
    // Logged before reject, which leads to done; the log therefore shows the Close entry followed
    // by the Exit entry.
    log(QStringLiteral("Close Default Radiologist form; "));
    reject();
}

// Accept, reject and Escape all end here, so the Exit entry is written however the window is
// closed. QDialog::done stands outside the guarded call, as closing must not depend on the log.
void frmDefaultRadio::done(int result)
{
    ui::guarded(this, [] { log(QStringLiteral("Exit Default Radiologist form; ")); });
    QDialog::done(result);
}

bool frmDefaultRadio::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSname && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // focusNextChild moves the focus with the Tab reason, so Enter also sets off the
            // search below through the FocusOut event it causes.
            focusNextChild();
            return true;
        }
    }
    // Only the user's own move away counts: the pick list taking the focus is no leaving.
    if (watched == txtSname && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another program or opening a popup gives other reasons and starts no
        // search. The event still goes on to the box afterwards, which needs it to finish losing
        // the focus.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            ui::guarded(this, [this] { txtSname_Validate(); });
    }
    return QDialog::eventFilter(watched, event);
}
