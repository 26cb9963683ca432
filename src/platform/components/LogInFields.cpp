/*
 * Builds, wires and empties the employee code and password boxes of a log-in dialog.
 * buildLogInFields has to run first, because the other two use the pointers it fills in. The
 * dialog owns the widgets, so the returned struct can be copied without care for lifetime.
 */
#include "platform/components/LogInFields.h"

#include "platform/ui/Guard.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

LogInFields buildLogInFields(QDialog &dialog)
{
    LogInFields f;
    f.txtEmployeeCode = new QLineEdit(&dialog);
    f.txtEmployeeCode->setMaxLength(20);
    f.txtPassword = new QLineEdit(&dialog);
    f.txtPassword->setEchoMode(QLineEdit::Password);
    f.cmdOK = new QPushButton(QStringLiteral("&OK"), &dialog);
    f.cmdCancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    // Push buttons in a QDialog are auto-default, so Enter in a text box would also click one.
    // With this off, Enter is handled only by the returnPressed connections.
    f.cmdOK->setAutoDefault(false);
    f.cmdCancel->setAutoDefault(false);

    f.fields = new QFormLayout;
    f.fields->addRow(QStringLiteral("Employee Code :"), f.txtEmployeeCode);
    f.fields->addRow(QStringLiteral("Password :"), f.txtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(f.cmdOK);
    buttons->addWidget(f.cmdCancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(f.fields);
    layout->addLayout(buttons);
    return f;
}

void connectLogInFields(QDialog &dialog, const LogInFields &f, const std::function<void()> &ok)
{
    // The lambda copies this pointer instead of referring to f, which may be gone when the signal
    // fires.
    QLineEdit *password = f.txtPassword;
    ui::connect(f.cmdOK, &QPushButton::clicked, &dialog, ok);
    ui::connect(f.cmdCancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.reject(); });
    ui::connect(f.txtEmployeeCode, &QLineEdit::returnPressed, &dialog, [password] { password->setFocus(); });
    ui::connect(f.txtPassword, &QLineEdit::returnPressed, &dialog, ok);
}

void clearLogInFields(const LogInFields &f)
{
    f.txtEmployeeCode->clear();
    f.txtPassword->clear();
    f.txtEmployeeCode->setFocus();
}

} // namespace components
