/*
 * Asks for an employee code and password and hands the outcome to the caller in public fields.
 * Form_Load resets OKProceed and VerifyID and fills in the logged-in user's code; Enter in the
 * password box, or the button, runs cmdEnter_Click, which checks through GetPassword. A pass sets
 * the fields and closes with accept(), while a refused password or a database error keeps the
 * dialog open for another try. Accepting and rejecting both end in done(), which empties the
 * password box and puts the default remark back.
 */
#include "security/frmDeletePassword.h"

#include "core/PasswordCheck.h"
#include "core/State.h"
#include "platform/db/Error.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PasswordMask.h"
#include "security/ColorScheme.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDeletePassword::frmDeletePassword(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    ui::connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::cmdEnter_Click);
    txtUserID->installEventFilter(this);
    txtPassword->installEventFilter(this);
}

void frmDeletePassword::buildUi()
{
    setWindowTitle(QStringLiteral("Password Verification"));
    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setFixedHeight(6);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    lblRemarks = new QLabel(DefaultRemark, this);
    lblRemarks->setWordWrap(true);

    Frame1 = new QGroupBox(this);
    Label2 = new QLabel(QStringLiteral("ID"), Frame1);
    txtUserID = new QLineEdit(Frame1);
    txtPassword = new QLineEdit(Frame1);
    // The old symbol font's bullet.
    ui::setPasswordMask(*txtPassword, QChar(183));
    auto *fields = new QGridLayout(Frame1);
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(txtUserID, 0, 1);
    fields->addWidget(txtPassword, 1, 1);

    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    // With auto-default on, Qt could press this button for Enter by itself; eventFilter is to
    // decide what Enter does in each box.
    cmdEnter->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(lblRemarks);
    layout->addWidget(Frame1);
    layout->addWidget(Shape1);
    layout->addWidget(cmdEnter, 0, Qt::AlignRight);
}

void frmDeletePassword::Form_Load()
{
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
    }
    OKProceed = false;
    VerifyID.clear();
    txtUserID->setText(core::state().session.CurrentUser.employeecode);
    txtPassword->clear();
}

// Activate: the password box, unless there is no code to go with it yet.
void frmDeletePassword::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    (txtUserID->text().trimmed().isEmpty() ? txtUserID : txtPassword)->setFocus();
}

bool frmDeletePassword::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == txtUserID)
        txtPassword->setFocus();
    else
        ui::guarded(this, [this] { cmdEnter_Click(); });
    // The key is consumed here, so it does not travel on to QDialog, which has its own handling of
    // Enter.
    return true;
}

// The typed password goes no further than the check; the box is emptied with the dialog.
void frmDeletePassword::done(int result)
{
    QDialog::done(result);
    txtPassword->clear();
    lblRemarks->setText(DefaultRemark);
}

// VerifyName is written on a pass alone, so it is to be read after true: a refused check leaves
// the name of an earlier one standing. A filled DepartmentCode takes the place of the session's
// department.
bool frmDeletePassword::GetPassword(const QString &strEmployeeID, const QString &strPassword)
{
    const QString department =
        DepartmentCode.isEmpty() ? core::state().department.CurrentRevenueID2 : DepartmentCode;
    const std::optional<QString> name = core::checkVerifier(core::db(), department, strEmployeeID, strPassword);
    if (!name)
        return false;
    VerifyName = *name;
    return true;
}

void frmDeletePassword::cmdEnter_Click()
{
    // Code and password are both trimmed before the check, so a code typed as " 1234 " is checked,
    // and later handed out in VerifyID, as "1234".
    const QString employee = txtUserID->text().trimmed();
    bool passed = false;
    try {
        passed = GetPassword(employee, txtPassword->text().trimmed());
    } catch (const db::Error &e) {
        // A check that could not be made has not passed; the user may try again.
        errors::report(this, e);
        txtPassword->setFocus();
        return;
    }
    if (!passed) {
        ui::msgBox(QStringLiteral("User Name or Password may not be valid!"), ui::Ok | ui::Information);
        txtPassword->setFocus();
        return;
    }
    // The result fields are set before accept(), because the caller reads them once the dialog has
    // closed.
    OKProceed = true;
    VerifyID = employee;
    accept();
}
