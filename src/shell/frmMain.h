#pragma once
#include "platform/ui/Windows.h"

#include <QMainWindow>

class QLabel;

// The main window. Until the start-up lands it only shows which database it opened, and Exit.
class frmMain : public QMainWindow, public ui::Form
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    void Form_Load() override;

private:
    void buildUi();
    void connectSignals();
    void mnuExit_Click();

    QLabel *lblServer = nullptr;
    QAction *mnuExit = nullptr;
};
