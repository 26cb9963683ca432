#include "core/State.h"
#include "database/Database.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Quit.h"
#include "platform/ui/Windows.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <cstdio>

static bool haveDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs("No display: run it under a desktop session, or headless with "
                   "QT_QPA_PLATFORM=offscreen (or inside xvfb-run).\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("imaging-client"));

    const db::Settings settings = db::Settings::load();
    std::unique_ptr<db::Connection> connection;
    try {
        connection = database::open(settings);
    } catch (const std::exception &e) {
        errors::log(QStringLiteral("start-up, opening the %1").arg(settings.describe()), QString::fromUtf8(e.what()));
        ui::msgBox(QStringLiteral("Cannot open the database.\n\n%1").arg(QString::fromUtf8(e.what())),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        return 1;
    }
    core::state().session.CurrentUser.SQLConnection = connection.get();

    int exitCode = 0;
    if (ui::guarded(nullptr, [] { ui::show(ui::form<frmMain>()); }) && !ui::quitRequested())
        exitCode = app.exec();
    else
        exitCode = ui::quitRequested() ? ui::quitExitCode() : 1;

    // Windows go before the application object, and the connection after the windows that use it.
    ui::windows().clear();
    core::resetState();
    return exitCode;
}
