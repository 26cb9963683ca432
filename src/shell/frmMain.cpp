#include "shell/frmMain.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Quit.h"

#include <QLabel>
#include <QMenuBar>

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    buildUi();
    connectSignals();
}

void frmMain::buildUi()
{
    setWindowTitle(QStringLiteral("Diagnostic Imaging - %1").arg(QStringLiteral(APP_VERSION)));
    mnuExit = menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    lblServer = new QLabel(this);
    lblServer->setMargin(24);
    setCentralWidget(lblServer);
    resize(800, 500);
}

void frmMain::connectSignals()
{
    ui::connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
}

void frmMain::Form_Load()
{
    lblServer->setText(QStringLiteral("Connected to the %1.").arg(core::db().settings().describe()));
}

void frmMain::mnuExit_Click()
{
    ui::quit();
}
