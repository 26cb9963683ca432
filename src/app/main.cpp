#include "core/State.h"
#include "database/Database.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/TimeZone.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Quit.h"
#include "platform/ui/Windows.h"
#include "shell/Main.h"

#include <QApplication>
#include <QLockFile>
#include <cstdio>
#include <cstring>

static bool haveDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// imaging --create-server-database [--without-demo]: fills the empty server database that
// connection.ini names. Needs no display.
static int createServerDatabase(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const db::Settings settings = db::Settings::load();
    if (settings.backend != db::Settings::Backend::Postgres) {
        std::fprintf(stderr, "%s names no database server (backend=postgres); see the README.\n",
                     qPrintable(db::Settings::defaultIniPath()));
        return 2;
    }
    const bool withDemo = !QCoreApplication::arguments().contains(QStringLiteral("--without-demo"));
    try {
        database::createServerDatabase(settings, withDemo);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Created the hospital database on the %s%s.\n", qPrintable(settings.describe()),
                withDemo ? ", with the demo hospital" : "");
    return 0;
}

int main(int argc, char *argv[])
{
    db::pinProcessTimeZone();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--create-server-database") == 0)
            return createServerDatabase(argc, argv);
    if (!haveDisplay()) {
        std::fputs("No display: run it under a desktop session, or headless with "
                   "QT_QPA_PLATFORM=offscreen (or inside xvfb-run).\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("imaging-client"));

    // The session opens the database at each log-in; the first opening creates the embedded
    // database with the demo hospital.
    const db::Settings settings = db::Settings::load();
    clsCurrentUser::setConnector([settings] { return database::open(settings); });

    QLockFile instanceLock(shell::instanceLockPath());
    bool running = false;
    ui::guarded(nullptr, [&] { running = shell::Main(instanceLock); });
    const int exitCode = running ? app.exec() : ui::quitRequested() ? ui::quitExitCode() : 1;

    // Windows go before the application object, and the connection after the windows that use it.
    ui::windows().clear();
    components::reset();
    core::resetState();
    return exitCode;
}
