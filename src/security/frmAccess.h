#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;

// The prompt for the hospital's out-patient password ("ENTER PASSWORD :"). One try per showing:
// Enter checks what was typed and closes, whatever the outcome; the caller reads CanAccess and
// says what it means. Each showing starts refused, so a prompt closed without a password never
// passes on an earlier showing's answer.
class frmAccess : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmAccess(QWidget *parent = nullptr);
    void Form_Load() override;

    bool CanAccess = false;   // true when the typed text was the hospital's password

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtPassword = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkPassword();
};
