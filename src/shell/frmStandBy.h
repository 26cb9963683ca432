#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The lock screen: modal over the main window, with no close box. The user leaves it only by
// logging in again ("&Login / Log Out") or by ending the program ("&Exit Program").
class frmStandBy : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmStandBy(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdChangeUser_Click();
    void cmdExit_Click();
    // Leaves the lock screen without a log-in of its own (the idle log-off's log-in follows).
    void dismiss();

    QGroupBox *fraDetail = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblUser = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChangeUser = nullptr;
    QPushButton *cmdExit = nullptr;

public Q_SLOTS:
    // Escape does not leave the lock screen.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void applyColorScheme();
    void leave();

    bool m_leaving = false;
};
