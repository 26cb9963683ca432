#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

#include <QLabel>
#include <QLayout>

// The password dialog ("Password Verification") in front of commands that want the user's
// password again. Its remark says why it is asked; a caller may write its own remark before the
// dialog is shown, and the dialog's own remark is back for the next showing once it closes.
// Until the dialog itself is built it never lets anybody through.
class frmDeletePassword : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDeletePassword() : PlaceholderWindow(QStringLiteral("frmDeletePassword"))
    {
        lblRemarks = new QLabel(DefaultRemark, this);
        layout()->addWidget(lblRemarks);
    }

    void Form_Load() override
    {
        OKProceed = false;
        VerifyID.clear();
    }

    void done(int result) override
    {
        PlaceholderWindow::done(result);
        lblRemarks->setText(DefaultRemark);
    }

    static inline const QString DefaultRemark = QStringLiteral("Please input your Employee Code and Password.");

    QLabel *lblRemarks = nullptr;
    bool OKProceed = false;   // true only after a code and password that passed
    QString VerifyID;         // the employee who passed
};
