#include "platform/components/frmUserLogin.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

frmUserLogin::frmUserLogin(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmUserLogin::buildUi()
{
    setWindowTitle(QStringLiteral("Log In"));
    m_fields = components::buildLogInFields(*this);
    txtEmployeeCode = m_fields.txtEmployeeCode;
    txtPassword = m_fields.txtPassword;
    cmdOK = m_fields.cmdOK;
    cmdCancel = m_fields.cmdCancel;
    lblServer = new QLabel(this);
    m_fields.fields->insertRow(0, QStringLiteral("Server :"), lblServer);
}

void frmUserLogin::connectSignals()
{
    components::connectLogInFields(*this, m_fields, [this] { cmdOK_Click(); });
}

void frmUserLogin::Form_Load()
{
    lblServer->setText(User ? User->ServerName : QString());
    components::clearLogInFields(m_fields);
}

void frmUserLogin::cmdOK_Click()
{
    if (User && User->logIn(txtEmployeeCode->text(), txtPassword->text())) {
        txtPassword->clear();
        accept();
        return;
    }
    txtPassword->clear();
    ui::msgBox(QStringLiteral("Invalid employee code or password."), ui::Ok | ui::Exclamation,
               QString::fromLatin1(errors::ErrorTitle));
    // Without a code there is nothing to correct in the password: the code comes first.
    (txtEmployeeCode->text().trimmed().isEmpty() ? txtEmployeeCode : txtPassword)->setFocus();
}
