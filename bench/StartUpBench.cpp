// The program's start-up, from a new process to its log-in window painted, beside its floor: a
// bare Qt dialog with a code and a password box, painted in a new process of the same binary.
// Each iteration starts this binary twice as a child (--startup-child=program, then
// --startup-child=floor); the child says "painted" on its standard output at the window's first
// paint and ends at once. The program's child runs the program's own start (the time zone, the
// settings, the components, the instance lock, the log-in) on a demo database of its own, made
// by one untimed start before the first iteration.
#include "StartUpBench.h"

#include "BenchTarget.h"

#include "database/Database.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmUserLogin.h"
#include "platform/db/Settings.h"
#include "platform/db/TimeZone.h"
#include "shell/Main.h"
#include "shell/ProgramComponents.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

const char ChildOption[] = "--startup-child=";

// Says so at the first paint of a window that `wanted` accepts, and ends the process there: what
// comes after the window is on the screen is not start-up.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(bool (*wanted)(QWidget *)) : m_wanted(wanted) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (m_wanted(window)) {
                static const char said[] = "painted\n";
                [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, said, sizeof said - 1);
                ::_exit(0);
            }
        }
        return false;
    }

private:
    bool (*m_wanted)(QWidget *);
};

int programChild(int argc, char **argv)
{
    // As the program's main does, up to the log-in.
    db::pinProcessTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("imaging-client"));
    PaintWatch watch([](QWidget *w) { return qobject_cast<frmUserLogin *>(w) != nullptr; });
    app.installEventFilter(&watch);
    const db::Settings settings = db::Settings::load();
    clsCurrentUser::setConnector([settings] { return database::open(settings); });
    components::setFactory(&shell::programFactory());
    QLockFile instanceLock(shell::instanceLockPath());
    shell::Main(instanceLock);
    return 1;   // the log-in window was never painted
}

int floorChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    PaintWatch watch([](QWidget *w) { return w->inherits("QDialog"); });
    app.installEventFilter(&watch);
    QDialog dialog;
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Code"), new QLineEdit);
    auto *password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), password);
    form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.exec();
    return 1;
}

// A child's time from its start to its "painted", in nanoseconds; -1 when it never said so.
qint64 timeChild(const QProcessEnvironment &environment, const char *which, QString *failure)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildOption) + QLatin1String(which)});
    QByteArray said;
    while (!said.contains('\n') && child.waitForReadyRead(120000))
        said += child.readAllStandardOutput();
    const qint64 elapsed = clock.nsecsElapsed();
    child.waitForFinished(120000);
    if (!said.startsWith("painted")) {
        *failure = QStringLiteral("the %1 child ended without painting its window: %2")
                       .arg(QLatin1String(which), QString::fromLocal8Bit(child.readAllStandardError()).left(500));
        return -1;
    }
    return elapsed;
}

void StartUpToLogIn(benchmark::State &state)
{
    // The children's own settings, demo database and instance lock.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QLatin1String(name), home.path());
    QString failure;
    if (timeChild(environment, "program", &failure) < 0) {   // makes the demo database
        state.SkipWithError(qPrintable(failure));
        return;
    }
    std::vector<double> ratios;
    double floorMs = 0;
    for (auto _ : state) {
        const qint64 program = timeChild(environment, "program", &failure);
        const qint64 floor = timeChild(environment, "floor", &failure);
        if (program < 0 || floor < 0) {
            state.SkipWithError(qPrintable(failure));
            return;
        }
        state.SetIterationTime(double(program) / 1e9);
        floorMs += double(floor) / 1e6;
        ratios.push_back(double(program) / double(floor));
    }
    state.counters["floor_ms"] = floorMs / double(state.iterations());
    state.counters["start/floor"] = bench::median(ratios);
}
BENCHMARK(StartUpToLogIn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

} // namespace

namespace bench {

std::optional<int> startUpChild(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], ChildOption, sizeof ChildOption - 1) != 0)
            continue;
        const char *which = argv[i] + sizeof ChildOption - 1;
        if (std::strcmp(which, "program") == 0)
            return programChild(argc, argv);
        if (std::strcmp(which, "floor") == 0)
            return floorChild(argc, argv);
        return 2;
    }
    return std::nullopt;
}

} // namespace bench
