/*
 * Runs the session's log-in dialog, which stays open until an attempt succeeds or the user
 * cancels. OK first asks the throttle, then passes the code and password to the session's logIn;
 * the outcome goes back to the throttle, which sets the wait before the next try. The dialog
 * stores nothing about the employee, since logIn writes that into the session.
 */
#include "platform/components/frmUserLogin.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/errors/DiagnosticLog.h"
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
    // The shared fields must be built first, as the server row is put above theirs.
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
    // An attempt while the throttle waits is not checked at all, so holding Enter guesses nothing.
    if (const qint64 wait = m_throttle.remaining(); wait > 0) {
        ui::msgBox(waitText(wait), ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    const QString code = txtEmployeeCode->text();
    // Without a session the attempt counts as refused.
    if (User && User->logIn(code, txtPassword->text())) {
        m_throttle.succeeded();
        txtPassword->clear();
        accept();
        return;
    }
    // The password is cleared before the message box opens, so it does not stay in the field
    // behind it.
    txtPassword->clear();
    const qint64 wait = m_throttle.failed();
    errors::log(QStringLiteral("log-in"), QStringLiteral("Refused the employee code \"%1\" (%2 failed in a row).")
                                               .arg(code)
                                               .arg(m_throttle.failuresInARow()));
    QString text = QStringLiteral("Invalid employee code or password.");
    if (wait > 0)
        text += QStringLiteral("\n\n") + waitText(wait);
    ui::msgBox(text, ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
    // Without a code there is nothing to correct in the password: the code comes first.
    (txtEmployeeCode->text().trimmed().isEmpty() ? txtEmployeeCode : txtPassword)->setFocus();
}

QString frmUserLogin::waitText(qint64 ms)
{
    // Rounds up to whole seconds, so a remaining wait never shows as 0: 1 ms gives 1, 1500 ms
    // gives 2 and 2000 ms gives 2.
    return QStringLiteral("Wait %1 s before the next try.").arg((ms + 999) / 1000);
}
