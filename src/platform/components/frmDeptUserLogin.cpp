/*
 * Shows the shared log-in fields and hands a single code and password to the component in User,
 * which must be set before Form_Load for the title to appear.
 */
#include "platform/components/frmDeptUserLogin.h"

#include "platform/components/DeptUser.h"

#include <QLineEdit>

frmDeptUserLogin::frmDeptUserLogin(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmDeptUserLogin::buildUi()
{
    m_fields = components::buildLogInFields(*this);
    txtEmployeeCode = m_fields.txtEmployeeCode;
    txtPassword = m_fields.txtPassword;
    cmdOK = m_fields.cmdOK;
    cmdCancel = m_fields.cmdCancel;
}

void frmDeptUserLogin::connectSignals()
{
    components::connectLogInFields(*this, m_fields, [this] { cmdOK_Click(); });
}

void frmDeptUserLogin::Form_Load()
{
    setWindowTitle(User ? User->Passwordtitle : QString());
    components::clearLogInFields(m_fields);
}

void frmDeptUserLogin::cmdOK_Click()
{
    if (User)
        User->logIn(txtEmployeeCode->text(), txtPassword->text());
    txtPassword->clear();
    // Closes whatever logIn answered, so the dialog's result does not tell a refusal from a
    // success.
    accept();
}
