#include "shell/Main.h"

#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Quit.h"
#include "platform/ui/Windows.h"
#include "shell/MessagePrompter.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace shell {

QString instanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QLatin1String("/imaging-client.lock");
}

bool Main(QLockFile &instanceLock)
{
    // The running copy's process holds the lock as long as it lives, however long that is; a lock
    // whose process is gone is stale and taken over.
    instanceLock.setStaleLockTime(0);
    if (!instanceLock.tryLock(0)) {
        ui::msgBox(QStringLiteral("Another instance of an application is already running.\n"
                                  "Check on machine's application list."),
                   ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
        return false;
    }
    // Core asks its questions through message boxes from here to the end of the program.
    static MessagePrompter prompter;
    core::setPrompter(&prompter);
    // The log-in comes first: the main window and its panels are built only for a user the
    // log-in dialog accepted, so the dialog shows at once. A cancelled log-in ends the program.
    core::State &s = core::state();
    s.session.CreatingCurrentUser = true;
    s.session.CurrentUser = clsCurrentUser();
    s.session.CreatingCurrentUser = false;
    s.session.CurrentUser.PasswordDeptCode = QStringLiteral("IMG");
    s.session.CurrentUser.ShowMain();
    if (!s.session.CurrentUser.Connected) {
        // A database that could not be opened (already said) is a failed start; a cancel is not.
        const int exitCode = s.session.CurrentUser.SQLConnection ? 0 : 1;
        s.session.CurrentUser.close();
        ui::quit(exitCode);
        return false;
    }
    ui::show(ui::form<frmMain>());
    return ui::isLoaded<frmMain>() && !ui::quitRequested();
}

} // namespace shell
