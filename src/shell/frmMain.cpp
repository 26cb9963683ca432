#include "shell/frmMain.h"

#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Quit.h"

#include <QCloseEvent>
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
    m_unloaded = false;
    core::state().session.CurrentUser = clsCurrentUser();
    Login();
    if (m_unloaded)
        return;
    const core::State &s = core::state();
    lblServer->setText(QStringLiteral("%1 (%2), connected to the %3.")
                           .arg(s.session.CurrentUser.employeename, s.department.CurrentSectionName,
                                core::db().settings().describe()));
}

void frmMain::Login()
{
    clsCurrentUser &user = core::state().session.CurrentUser;
    user.PasswordDeptCode = QStringLiteral("IMG");
    user.hwndParentForm = this;
    user.ShowMain();
    if (!user.Connected) {
        Unload();
        return;
    }
    ModFunc::LoadUserDepartments(true);
    core::useDepartmentSlot(1);
}

// Inside the load handler the window is not on screen yet: the showing is refused and the
// unload handler runs here; on screen, closing the window runs it.
void frmMain::Unload()
{
    if (isVisible()) {
        close();
        return;
    }
    ui::unload(*this);
    Form_Unload();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    ui::guarded(this, [this] { Form_Unload(); });
    event->accept();
}

void frmMain::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    core::state().session.CurrentUser = clsCurrentUser();
    ui::quit(0);
}

void frmMain::mnuExit_Click()
{
    Unload();
}
