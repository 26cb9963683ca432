#include "core/State.h"
#include "database/Database.h"
#include "database/StartNotices.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/TimeZone.h"
#include "platform/errors/AbruptEnd.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/fingerprint/Readers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Quit.h"
#include "platform/ui/Windows.h"
#include "shell/Main.h"
#include "shell/ProgramComponents.h"

#include <QApplication>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

static bool haveDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// Exit codes: 0 done, 1 the work failed (the message says why), 2 the command line is wrong.
enum Exit { Done = 0, Failed = 1, Usage = 2 };

static const char HelpText[] =
    "Usage: imaging [option]\n"
    "The diagnostic imaging department's client. Without an option it opens the database that\n"
    "~/.config/imaging-client/connection.ini names (without that file, the embedded database with\n"
    "a demo hospital) and shows the log-in.\n"
    "\n"
    "Options (each needs no display):\n"
    "  --help                           prints this and ends\n"
    "  --create-server-database         creates the hospital's schemas and tables, empty, on the\n"
    "                                   empty server database that connection.ini names\n"
    "  --create-server-database --with-demo\n"
    "                                   the same, with the demo hospital and its demo users\n"
    "  --set-password EMPLOYEEID        sets an employee's password: typed twice without echo at\n"
    "                                   a terminal, or one line read from standard input\n"
    "  --set-opd-password               sets the hospital's out-patient password, read the same way\n"
    "\n"
    "Exit codes: 0 done, 1 failed (the message says why), 2 a wrong command line.\n";

static int fail(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    return Failed;
}

static int fail(const std::exception &e)
{
    return fail(e.what());
}

// imaging --create-server-database [--with-demo]: fills the empty server database that
// connection.ini names.
static int createServerDatabase(bool withDemo)
{
    const db::Settings settings = db::Settings::load();
    if (!settings.problem.isEmpty())
        return fail(qPrintable(settings.problem));
    if (settings.backend != db::Settings::Backend::Postgres) {
        std::fprintf(stderr, "%s names no database server (backend=postgres); see the README.\n",
                     qPrintable(db::Settings::defaultIniPath()));
        return Usage;
    }
    try {
        database::createServerDatabase(settings, withDemo);
    } catch (const std::exception &e) {
        return fail(e);
    }
    std::printf("Created the hospital database on the %s%s.\n", qPrintable(settings.describe()),
                withDemo ? ", with the demo hospital"
                         : ", with no rows (add the first administrator, then --set-password; see the README)");
    return Done;
}

// A line typed at the terminal without echo, so nobody behind the administrator reads it.
static std::optional<QString> readHidden(const char *prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputc('\n', stderr);
    }
    if (!read)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// The database a command changes: never one it makes, since with none there is nothing to change.
static std::optional<db::Settings> existingDatabase()
{
    db::Settings settings = db::Settings::load();
    settings.createNew = false;
    if (!settings.problem.isEmpty()) {
        fail(qPrintable(settings.problem));
        return std::nullopt;
    }
    if (settings.backend == db::Settings::Backend::Sqlite && !QFileInfo::exists(settings.path)) {
        std::fprintf(stderr, "There is no database %s yet; nothing was changed.\n", qPrintable(settings.path));
        return std::nullopt;
    }
    return settings;
}

// A new password: typed twice without echo at a terminal, or one line from standard input.
static std::optional<QString> readNewPassword()
{
    if (isatty(STDIN_FILENO)) {
        const std::optional<QString> first = readHidden("New password: ");
        const std::optional<QString> second = first ? readHidden("The same again: ") : std::nullopt;
        if (!second || *first != *second) {
            fail("The two passwords differ; nothing was changed.");
            return std::nullopt;
        }
        return first;
    }
    const std::optional<QString> line = readHidden("");
    if (!line)
        fail("No password on standard input; nothing was changed.");
    return line;
}

// imaging --set-password EMPLOYEEID: how a site gives its first administrator, and anyone who
// forgot it, a password, since only hashes are stored. --set-opd-password: the same for the
// hospital's out-patient password.
static int setPassword(const std::optional<QString> &employeeId)
{
    const std::optional<db::Settings> settings = existingDatabase();
    if (!settings)
        return Failed;
    const std::optional<QString> password = readNewPassword();
    if (!password)
        return Failed;
    try {
        const std::unique_ptr<db::Connection> connection = database::open(*settings);
        if (employeeId)
            database::setPassword(*connection, *employeeId, *password);
        else
            database::setOutpatientPassword(*connection, *password);
    } catch (const std::exception &e) {
        return fail(e);
    }
    if (employeeId)
        std::printf("Set the password of employee %s on the %s.\n", qPrintable(employeeId->trimmed()),
                    qPrintable(settings->describe()));
    else
        std::printf("Set the out-patient password on the %s.\n", qPrintable(settings->describe()));
    return Done;
}

// The options that need no display; none when the program is to start its windows.
static std::optional<int> runCommand(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(HelpText, stdout);
        return Done;
    }
    const bool command = args.contains(QStringLiteral("--create-server-database"))
                         || args.contains(QStringLiteral("--set-password"))
                         || args.contains(QStringLiteral("--set-opd-password"));
    if (!command && !args.contains(QStringLiteral("--with-demo")))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("imaging-client"));
    if (args.contains(QStringLiteral("--create-server-database")))
        return createServerDatabase(args.contains(QStringLiteral("--with-demo")));
    if (const qsizetype at = args.indexOf(QStringLiteral("--set-password")); at >= 0) {
        if (at + 1 >= args.size() || args.at(at + 1).startsWith(QLatin1Char('-'))) {
            std::fputs("--set-password needs the employee's code: imaging --set-password EMPLOYEEID\n", stderr);
            return Usage;
        }
        return setPassword(args.at(at + 1));
    }
    if (args.contains(QStringLiteral("--set-opd-password")))
        return setPassword(std::nullopt);
    if (args.contains(QStringLiteral("--with-demo"))) {
        std::fputs("--with-demo goes with --create-server-database; see imaging --help.\n", stderr);
        return Usage;
    }
    return std::nullopt;
}

int main(int argc, char *argv[])
{
    db::pinProcessTimeZone();
    if (const std::optional<int> exitCode = runCommand(argc, argv))
        return *exitCode;
    if (!haveDisplay()) {
        std::fputs("No display: run it under a desktop session, or headless with "
                   "QT_QPA_PLATFORM=offscreen (or inside xvfb-run).\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("imaging-client"));
    // The window system ends the program by itself when the display goes away: then the exit
    // code and one line of the log, and no window torn down on a display that is gone. The
    // windows' registry is made first, so that end passes it by.
    ui::windows();
    errors::watchAbruptEnd();

    // The session opens the database at each log-in; only the first start without a
    // connection.ini makes the embedded database, with the demo hospital. A database that cannot
    // be opened ends the program with exit code 1, after its message.
    const db::Settings settings = db::Settings::load();
    clsCurrentUser::setConnector([settings] {
        std::unique_ptr<db::Connection> connection = database::open(settings);
        // Rows that keep the schema from being complete are the site's to mend: said, and logged.
        for (const QString &notice : database::startNotices(*connection)) {
            errors::log(QStringLiteral("opening the database"), notice);
            ui::msgBox(notice, ui::Ok | ui::Exclamation);
        }
        return connection;
    });

    // The searcher and the registration are windows' work, which the platform's own factory
    // cannot make.
    components::setFactory(&shell::programFactory());
    QLockFile instanceLock(shell::instanceLockPath());
    bool running = false;
    ui::guarded(nullptr, [&] { running = shell::Main(instanceLock); });
    const int exitCode = running ? app.exec() : ui::quitRequested() ? ui::quitExitCode() : 1;
    errors::endingInOrder();

    // Windows go before the application object, and the connection after the windows that use it.
    ui::windows().clear();
    fingerprint::closeReader();
    components::reset();
    core::resetState();
    return exitCode;
}
