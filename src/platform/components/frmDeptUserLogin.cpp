#include "platform/components/frmDeptUserLogin.h"

#include "platform/components/DeptUser.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDeptUserLogin::frmDeptUserLogin(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmDeptUserLogin::buildUi()
{
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // As in the session's log-in: Enter in the code moves on, so an early Enter never sends an
    // empty password.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto *fields = new QFormLayout;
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

void frmDeptUserLogin::connectSignals()
{
    ui::connect(cmdOK, &QPushButton::clicked, this, &frmDeptUserLogin::cmdOK_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(txtEmployeeCode, &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    ui::connect(txtPassword, &QLineEdit::returnPressed, this, &frmDeptUserLogin::cmdOK_Click);
}

void frmDeptUserLogin::Form_Load()
{
    setWindowTitle(User ? User->Passwordtitle : QString());
    txtEmployeeCode->clear();
    txtPassword->clear();
    txtEmployeeCode->setFocus();
}

void frmDeptUserLogin::cmdOK_Click()
{
    if (User)
        User->logIn(txtEmployeeCode->text(), txtPassword->text());
    txtPassword->clear();
    accept();
}
