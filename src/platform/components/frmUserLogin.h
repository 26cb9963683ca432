#pragma once
#include "platform/components/LogInFields.h"
#include "platform/components/LogInThrottle.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class clsCurrentUser;

// The session component's log-in dialog: the server it connects to, the employee code and the
// password. OK closes it once the session accepted the pair; a refusal says the pair is wrong
// without saying which half, and the dialog stays open. Cancel closes it with nobody logged in.
// Each refusal is written to the diagnostic log with the code tried (never the password); after
// three in a row the next attempt waits (see LogInThrottle).
class frmUserLogin : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmUserLogin(QWidget *parent = nullptr);

    clsCurrentUser *User = nullptr;   // the session that asks; written before each showing

    void Form_Load() override;

    QLabel *lblServer = nullptr;
    QLineEdit *txtEmployeeCode = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildUi();
    void connectSignals();
    void cmdOK_Click();
    static QString waitText(qint64 ms);

    components::LogInFields m_fields;
    components::LogInThrottle m_throttle;
};
