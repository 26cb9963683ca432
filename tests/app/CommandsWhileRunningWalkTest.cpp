// Every window the main window's commands open, and in each every command the window itself lists
// (the buttons and menu items its handlers are connected to, a command's key where it has one), run
// on the demo by a hurried clerk who presses a key while the command runs: Escape, the same
// command again, another command of the window. The keys are pressed as the command starts and
// at every message, dialog or window it stops at, where the event loop runs; the boxes are
// answered with Escape. Or the command holds the program a second without running its loop, and
// what the clerk pressed meanwhile on the main window and on the window (Escape, Return, clicks
// on the window's commands and on the main window) reaches the program from the window system's
// queue at the command's next stop or after it: none of it acts. Under the sanitizer the program
// goes on, the command stores no more than it stores when nothing is pressed meanwhile, and no
// key reaches a window that is gone.
// Each run starts from the demo as it was: what it stored is rolled back.

#include "core/Prompter.h"
#include "database/Database.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UrlOpener.h"
#include "reports/ReportLauncher.h"
#include "support/WindowSystemInput.h"
#include "support/windows/ClerkServices.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/windows/PrintsToPdf.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWindow>
#include <iostream>
#include <map>
#include <set>

namespace {

using maincommands::className;

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

// What the clerk presses while a command runs; Queued: while it holds the program, what the window
// system hands over later.
enum class Meanwhile { Nothing, Escape, Same, Another, Queued };
const char *named(Meanwhile m)
{
    switch (m) {
    case Meanwhile::Nothing: return "nothing";
    case Meanwhile::Escape: return "Escape";
    case Meanwhile::Same: return "the same command";
    case Meanwhile::Another: return "another command";
    case Meanwhile::Queued: return "keys and clicks queued while it held the program";
    }
    return "";
}

// A command of a window, by its place among the window's guarded senders (the same in every
// window of the class, which connects them in the same order).
struct WindowCommand
{
    size_t index = 0;
    QString name;
};

QKeySequence shortcutOf(QObject *sender)
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender))
        return button->shortcut();
    if (auto *action = qobject_cast<QAction *>(sender))
        return action->shortcut();
    return {};
}

// Whether the clerk can use the sender now: a button of the window in view and on, or a menu
// item that is on.
bool usable(QWidget &window, QObject *sender)
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender))
        return button->window() == &window && button->isVisibleTo(&window) && button->isEnabled();
    if (auto *action = qobject_cast<QAction *>(sender))
        return !action->menu() && !action->isSeparator() && action->isVisible() && action->isEnabled();
    return false;
}

// The window's commands the clerk can use now.
std::vector<WindowCommand> commandsOf(QWidget &window)
{
    std::vector<WindowCommand> found;
    const std::vector<QObject *> senders = ui::guardedSenders(window);
    for (size_t i = 0; i < senders.size(); ++i) {
        if (!usable(window, senders[i]))
            continue;
        QString name = senders[i]->objectName();
        if (auto *button = qobject_cast<QAbstractButton *>(senders[i]))
            name += QLatin1Char('=') + button->text().remove(QLatin1Char('&'));
        else if (auto *action = qobject_cast<QAction *>(senders[i]))
            name += QLatin1Char('=') + action->text().remove(QLatin1Char('&'));
        found.push_back({i, name});
    }
    return found;
}

// The clerk uses a command as a user does: a button is clicked, a menu item is pressed by its
// key, or chosen from its menu (triggered) when it has none. False when no user can reach it.
bool use(QWidget &window, QObject *sender, bool byUserOnly)
{
    if (!sender || !usable(window, sender))
        return false;
    if (auto *button = qobject_cast<QAbstractButton *>(sender)) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }
    const QKeySequence key = shortcutOf(sender);
    if (!key.isEmpty()) {
        QTest::keySequence(&window, key);
        return true;
    }
    if (byUserOnly)
        return false;
    static_cast<QAction *>(sender)->trigger();
    return true;
}

// Input the window system delivered to a window (a key or a click with the window system's time
// stamp) that the frame let through: queued input that waited for a command must not reach one.
class Arrivals final : public QObject
{
public:
    void watch(QWidget &window)
    {
        if (QWindow *handle = window.window()->windowHandle())
            handle->installEventFilter(this);
    }
    QStringList arrived;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (event->spontaneous() && static_cast<QInputEvent *>(event)->timestamp() != 0)
                arrived << QStringLiteral("%1 on %2")
                               .arg(event->type() == QEvent::KeyPress ? QStringLiteral("a key") : QStringLiteral("a click"),
                                    static_cast<QWindow *>(watched)->title());
            break;
        default:
            break;
        }
        return false;
    }
};

// The clerk in a hurry: every message, question, input box and common dialog is answered as
// Escape answers it, every window a command opens is closed at once; while a command of the
// window driven runs, the key chosen is pressed into it as the command starts and at each stop.
// The first window a main window's command opens is handed to `drive`.
class HurriedClerk final : public ClerkServices, public ui::WindowRunner, public ui::UrlOpener
{
public:
    HurriedClerk()
        : m_windows(ui::setWindowRunner(this)), m_opener(ui::setUrlOpener(this))
    {
        ui::watchCommands([this](QWidget &window) {
            if (&window == m_window.data())
                press();
        });
        ui::setInputClock([this] { return m_clock; });
    }
    ~HurriedClerk() override
    {
        ui::setInputClock({});
        ui::watchCommands({});
        ui::setUrlOpener(m_opener);
        ui::setWindowRunner(m_windows);
    }
    HurriedClerk(const HurriedClerk &) = delete;
    HurriedClerk &operator=(const HurriedClerk &) = delete;

    // While a command of `window` runs, `meanwhile` is pressed: `same` is the command's sender,
    // `another` another command's.
    void pressWhileRunning(QWidget *window, Meanwhile meanwhile, QObject *same, QObject *another)
    {
        m_window = window;
        m_meanwhile = meanwhile;
        m_same = same;
        m_another = another;
        m_presses = 0;
    }

    bool open(const QString &, const QString &) override { return true; }

    int runModal(QWidget &window) override
    {
        auto *dialog = qobject_cast<QDialog *>(&window);
        if (dialog)
            dialog->setResult(QDialog::Rejected);
        opened(window);
        return dialog ? dialog->result() : int(QDialog::Rejected);
    }
    void showModeless(QWidget &window) override { opened(window); }

    // The window the next command of the main window opens, while that command runs.
    std::function<void(QWidget &)> drive;
    // The windows the commands opened besides the one driven.
    std::set<QString> others;
    // What input queued while a command held the program made happen: a message or window
    // it brought up when it arrived.
    QStringList acted;
    // That input, where it reached a window.
    Arrivals arrivals;

    // The loop runs as it runs under a message box, a window or after a command: queued input
    // arrives here.
    void runLoop()
    {
        const bool before = std::exchange(m_delivering, true);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_delivering = before;
    }
    // The main window, whose keys and clicks the clerk queues too; its clock matched.
    void watchMain(QWidget &main)
    {
        m_main = &main;
        windowsystem::moveOver(main);
    }

    // The window is closed as a user gives it up: a question asked on the way is answered Yes
    // where it can be, so the window goes.
    void giveUp(QWidget &window)
    {
        if (!window.isVisible())
            return;
        const bool before = std::exchange(m_givingUp, true);
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            dialog->done(QDialog::Rejected);
        else
            window.close();
        if (window.isVisible())
            window.close();
        m_givingUp = before;
        if (window.isVisible())
            window.hide();
    }

private:
    void actedOn(const QString &what)
    {
        if (m_delivering && m_meanwhile == Meanwhile::Queued)
            acted << what;
    }

    void opened(QWidget &window)
    {
        actedOn(className(window));
        window.show();
        if (maincommands::passGate(window)) {
            giveUp(window);
            return;
        }
        if (drive) {
            const auto script = std::exchange(drive, {});
            script(window);
        } else {
            others.insert(className(window));
            press();
        }
        giveUp(window);
    }

    ui::Answer answer(const ui::Message &message) override
    {
        return m_givingUp ? yesOrEscape(message) : message.escapeAnswer();
    }
    // Each stop of the command: what it stopped at noted, and the key pressed.
    void stopped(const QString *text) override
    {
        if (text)
            actedOn(*text);
        press();
    }

    // The key pressed into the running window, and the loop run once as it runs under a message
    // box or a window: what the key closed would be deleted here.
    void press()
    {
        if (m_meanwhile == Meanwhile::Nothing || !m_window || !ui::commandRuns(*m_window) || m_presses >= 4)
            return;
        ++m_presses;
        QWidget &window = *m_window;
        switch (m_meanwhile) {
        case Meanwhile::Escape: {
            QWidget *focus = window.focusWidget();
            QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
            break;
        }
        case Meanwhile::Same:
            use(window, m_same, true);
            break;
        case Meanwhile::Another:
            use(window, m_another, true);
            break;
        case Meanwhile::Queued:
            queueWhileHeld(window);
            break;
        case Meanwhile::Nothing:
            break;
        }
        runLoop();
    }

    // Keys and clicks on the main window and on the window, pressed now; then the command holds
    // the program a second.
    void queueWhileHeld(QWidget &window)
    {
        for (QWidget *target : {m_main.data(), &window}) {
            if (!target)
                continue;
            arrivals.watch(*target);
            for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)})
                windowsystem::queueKey(*target, key, m_clock);
        }
        for (QObject *sender : {m_same.data(), m_another.data()})
            if (auto *button = qobject_cast<QAbstractButton *>(sender); button && button->isVisible())
                windowsystem::queueClick(*button, m_clock);
        if (m_main)
            windowsystem::queueClick(*m_main, m_clock);
        m_clock += 1000;
    }

    ui::WindowRunner *const m_windows;
    ui::UrlOpener *const m_opener;
    QPointer<QWidget> m_window;
    Meanwhile m_meanwhile = Meanwhile::Nothing;
    QPointer<QObject> m_same;
    QPointer<QObject> m_another;
    QPointer<QWidget> m_main;
    int m_presses = 0;
    bool m_givingUp = false;
    bool m_delivering = false;
    qint64 m_clock = 1000000;
};

class DbCommandsWhileRunningWalk : public DbDemoProgram, public PrintsToPdf
{
protected:
    // The rows of every table the program keeps, by table.
    std::map<QString, qint64> rowCounts()
    {
        std::map<QString, qint64> counts;
        for (const db::Table &table : database::catalog().tables())
            // The table's name comes from the program's own catalog, never from the user.
            counts[table.qualified()] =
                core::db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table.qualified())).integer(0, "n");
        return counts;
    }
    // The tables that gained rows, with how many.
    static std::map<QString, qint64> added(const std::map<QString, qint64> &before, const std::map<QString, qint64> &after)
    {
        std::map<QString, qint64> grown;
        for (const auto &[table, n] : after) {
            const auto was = before.find(table);
            const qint64 more = n - (was == before.end() ? 0 : was->second);
            if (more > 0)
                grown[table] = more;
        }
        return grown;
    }

};

// The windows of the program whose commands the walk does not run, and why.
const std::pair<const char *, QStringList> notDriven[] = {
    {"the program's frame: the password asked before a window passes its gate and opens the window, "
     "which is driven instead",
     {"frmAccess", "frmDeletePassword"}},
};

} // namespace

// Every window the main window's commands open x every command the window lists x a key pressed
// while it runs: the program goes on, and the command stores no more than it stores alone.
TEST_F(DbCommandsWhileRunningWalk, EveryWindowsCommandsRunAloneWhateverIsPressedMeanwhile)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    frmMain &main = ui::form<frmMain>();

    std::set<QString> driven;
    QStringList report;
    HurriedClerk clerk;
    clerk.watchMain(main);
    std::set<QString> skipped;
    for (const auto &[why, list] : notDriven)
        skipped.insert(list.begin(), list.end());

    // One run of the main window's command `opening`: in the window it opens, the window's
    // command `command` with `meanwhile` pressed while it runs. The rows it added, by table.
    const auto runOnce = [&](const maincommands::Command &opening, const WindowCommand &command, Meanwhile meanwhile,
                             bool *ran) {
        std::map<QString, qint64> grown;
        const db::Transaction run(core::db());
        clerk.drive = [&](QWidget &window) {
            const std::vector<QObject *> senders = ui::guardedSenders(window);
            if (command.index >= senders.size() || !usable(window, senders[command.index]))
                return;
            QObject *same = senders[command.index];
            QObject *another = nullptr;
            for (size_t i = 1; i < senders.size() && !another; ++i) {
                QObject *next = senders[(command.index + i) % senders.size()];
                if (next != same && qobject_cast<QAbstractButton *>(next) && usable(window, next))
                    another = next;
            }
            const auto before = rowCounts();
            clerk.pressWhileRunning(&window, meanwhile, same, another);
            *ran = use(window, same, false);
            clerk.runLoop();
            clerk.pressWhileRunning(nullptr, Meanwhile::Nothing, nullptr, nullptr);
            grown = added(before, rowCounts());
        };
        opening.run();
        clerk.drive = {};
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != &main && other->isVisible())
                clerk.giveUp(*other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grown;
    };

    maincommands::forEachCommand(main, [&](const maincommands::Command &opening) {
        SCOPED_TRACE(opening.name.toStdString());
        // The window the command opens, and the commands it lists.
        QString windowName;
        std::vector<WindowCommand> commands;
        clerk.drive = [&](QWidget &window) {
            windowName = className(window);
            commands = commandsOf(window);
        };
        {
            const db::Transaction look(core::db());
            opening.run();
        }
        clerk.drive = {};
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != &main && other->isVisible())
                clerk.giveUp(*other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (windowName.isEmpty())
            return false;
        if (driven.count(windowName) || skipped.count(windowName))
            return true;
        driven.insert(windowName);
        QStringList line;
        for (const WindowCommand &command : commands) {
            SCOPED_TRACE((windowName + QLatin1Char(' ') + command.name).toStdString());
            bool ran = false;
            const std::map<QString, qint64> alone = runOnce(opening, command, Meanwhile::Nothing, &ran);
            if (!ran) {
                line << command.name + QStringLiteral(" (not reachable when opened again)");
                continue;
            }
            line << command.name;
            for (const Meanwhile meanwhile :
                 {Meanwhile::Escape, Meanwhile::Same, Meanwhile::Another, Meanwhile::Queued}) {
                SCOPED_TRACE(named(meanwhile));
                bool again = false;
                clerk.acted.clear();
                clerk.arrivals.arrived.clear();
                const std::map<QString, qint64> hurried = runOnce(opening, command, meanwhile, &again);
                EXPECT_TRUE(clerk.acted.isEmpty())
                    << windowName.toStdString() << ": " << command.name.toStdString()
                    << ": input queued while it held the program brought up "
                    << clerk.acted.join(QStringLiteral(", ")).toStdString();
                EXPECT_TRUE(clerk.arrivals.arrived.isEmpty())
                    << windowName.toStdString() << ": " << command.name.toStdString()
                    << ": input queued while it held the program reached "
                    << clerk.arrivals.arrived.join(QStringLiteral(", ")).toStdString();
                EXPECT_TRUE(main.isVisible());
                EXPECT_FALSE(frame().quit.quitCalled());
                for (const auto &[table, more] : hurried) {
                    const auto was = alone.find(table);
                    EXPECT_LE(more, was == alone.end() ? 0 : was->second)
                        << windowName.toStdString() << ": " << command.name.toStdString() << " with " << named(meanwhile)
                        << " pressed while it ran added " << more << " rows to " << table.toStdString()
                        << "; alone it adds " << (was == alone.end() ? 0 : was->second);
                }
            }
        }
        report << QStringLiteral("%1 (%2): %3").arg(windowName, opening.name, line.join(QStringLiteral(", ")));
        return true;
    });

    EXPECT_FALSE(driven.empty());
    std::cout << "windows driven: " << driven.size() << " in " << clock.elapsed() / 1000.0 << " s\n"
              << report.join(QLatin1Char('\n')).toStdString() << "\nopened by commands, not driven: "
              << QStringList(clerk.others.begin(), clerk.others.end()).join(QStringLiteral(", ")).toStdString()
              << std::endl;
}
