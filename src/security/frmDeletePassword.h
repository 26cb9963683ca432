#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Password Verification": an employee code and that employee's password, checked by the verify
// procedure for the current department, in front of commands that want a verifier. The caller
// may write its own remark before showing it; the dialog's own remark is back for the next
// showing once it closes. Callers read OKProceed and VerifyID after it closed. Any number of
// tries; Escape or the close box gives up.
class frmDeletePassword : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDeletePassword(QWidget *parent = nullptr);

    static inline const QString DefaultRemark = QStringLiteral("Please input your Employee Code and Password.");

    qint16 GetForm = 0;       // kept for callers; nothing sets or reads it
    bool OKProceed = false;   // true only after a code and password that passed, in this showing
    QString VerifyID;         // the employee who passed, trimmed
    QString VerifyName;       // his name, as the verify procedure gives it
    // The department (revenue code) the employee must be able to verify for; empty: the
    // session's current department. A window working for a department of its own writes it
    // before each showing and empties it after.
    QString DepartmentCode;
    // The check itself: true when the password is the employee's and he may verify results of
    // the current department; VerifyName then holds his name. Database errors are thrown.
    bool GetPassword(const QString &strEmployeeID, const QString &strPassword);

    void Form_Load() override;
    void done(int result) override;

    QPushButton *cmdEnter = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblRemarks = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void cmdEnter_Click();
};
