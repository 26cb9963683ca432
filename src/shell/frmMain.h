#pragma once
#include "platform/ui/Windows.h"

#include <QMainWindow>

class QLabel;

// The main window. Its load handler makes the session and logs the user in; a log-in that is
// cancelled or refused ends the program.
class frmMain : public QMainWindow, public ui::Form
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    void Form_Load() override;
    void Login();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void mnuExit_Click();
    void Unload();
    void Form_Unload();

    QLabel *lblServer = nullptr;
    QAction *mnuExit = nullptr;
    bool m_unloaded = false;
};
