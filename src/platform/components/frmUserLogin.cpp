#include "platform/components/frmUserLogin.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUserLogin::frmUserLogin(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmUserLogin::buildUi()
{
    setWindowTitle(QStringLiteral("Log In"));
    lblServer = new QLabel(this);
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter moves from the code to the password and presses OK from there only, so an Enter
    // typed too early never sends an empty password.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Server :"), lblServer);
    fields->addRow(QStringLiteral("Employee Code :"), txtEmployeeCode);
    fields->addRow(QStringLiteral("Password :"), txtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void frmUserLogin::connectSignals()
{
    ui::connect(cmdOK, &QPushButton::clicked, this, &frmUserLogin::cmdOK_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(txtEmployeeCode, &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    ui::connect(txtPassword, &QLineEdit::returnPressed, this, &frmUserLogin::cmdOK_Click);
}

void frmUserLogin::Form_Load()
{
    lblServer->setText(User ? User->ServerName : QString());
    txtEmployeeCode->clear();
    txtPassword->clear();
    txtEmployeeCode->setFocus();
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
    txtPassword->setFocus();
}
