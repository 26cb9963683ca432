#pragma once
#include "security/frmAccess.h"
#include "security/frmDeletePassword.h"
#include "shell/frmMain.h"
#include "platform/ui/Windows.h"

#include <QTest>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <vector>

// The commands of the main window as the user finds them (its menu bar and the buttons of its
// panels), for the tests that walk every window the program opens: a window added tomorrow is
// reached through the command that opens it, never through a list kept by hand.
namespace maincommands {

inline QString className(const QWidget &w) { return QString::fromLatin1(w.metaObject()->className()); }

// A command of the main window: a menu item or a button, by its name.
struct Command
{
    QString name;
    std::function<void()> run;
};

// Every menu item of the main window the user can reach now.
inline std::vector<Command> menuCommands(frmMain &main)
{
    std::vector<Command> found;
    std::function<void(QMenu &)> items = [&](QMenu &menu) {
        for (QAction *item : menu.actions()) {
            if (item->menu())
                items(*item->menu());
            else if (!item->isSeparator() && item->isVisible() && item->isEnabled())
                found.push_back({item->objectName().isEmpty() ? item->text() : item->objectName(),
                                 [item] { item->trigger(); }});
        }
    };
    for (QAction *top : main.menuBar()->actions()) {
        if (!top->isVisible() || !top->isEnabled())
            continue;
        if (top->menu())
            items(*top->menu());
        else    // a menu title that is itself the command
            found.push_back({top->objectName(), [top] { top->trigger(); }});
    }
    return found;
}

// Every button of the main window a right or a setting left on: those of a panel out of view
// too, which the button that shows their panel brings.
inline std::vector<QAbstractButton *> mainButtons(frmMain &main)
{
    std::vector<QAbstractButton *> found;
    for (QAbstractButton *button : main.findChildren<QAbstractButton *>())
        if (!button->isHidden() && button->isEnabled() && !button->objectName().isEmpty())
            found.push_back(button);
    return found;
}

// The commands that leave the program or the session: a walk would end with them.
inline bool endsTheSession(const QString &command)
{
    static const QStringList leaving = {QStringLiteral("mnuExit"), QStringLiteral("cmdExit"),
                                        QStringLiteral("mnuLock"), QStringLiteral("mnuUser"),
                                        QStringLiteral("mnuChangeDefaultDept"), QStringLiteral("cmdLogOff")};
    return leaving.contains(command);
}

// The commands that set the session aside behind the lock screen: the session goes on once the
// user logs in again.
inline bool locksTheSession(const QString &command)
{
    return command == QLatin1String("mnuLock") || command == QLatin1String("cmdLock");
}

// Runs every command of the main window but those that end the session: the menu items, then the
// buttons, each panel's as the button that shows the panel brings them into view. `run` runs one
// and says whether it opened a window (a button that opened none may have shown a panel).
inline void forEachCommand(frmMain &main, const std::function<bool(const Command &)> &run)
{
    for (const Command &command : menuCommands(main))
        if (!endsTheSession(command.name))
            run(command);
    std::set<QAbstractButton *> pressed;
    std::map<QAbstractButton *, QAbstractButton *> shownBy;
    const auto inView = [&main] {
        std::set<QAbstractButton *> seen;
        for (QAbstractButton *button : mainButtons(main))
            if (button->isVisibleTo(&main))
                seen.insert(button);
        return seen;
    };
    for (bool more = true; more;) {
        more = false;
        for (QAbstractButton *button : mainButtons(main)) {
            if (pressed.count(button) || endsTheSession(button->objectName()))
                continue;
            if (!button->isVisibleTo(&main) && shownBy.count(button))
                shownBy[button]->click();
            if (!button->isVisibleTo(&main))
                continue;
            const std::set<QAbstractButton *> before = inView();
            pressed.insert(button);
            more = true;
            if (run({button->objectName(), [button] { button->click(); }}))
                continue;
            for (QAbstractButton *now : inView())
                if (!before.count(now) && !shownBy.count(now))
                    shownBy[now] = button;
        }
    }
}

// The password windows that stand before another as a gate (a password asked again), passed as
// the demo's administrator passes them; false for any other window.
inline bool passGate(QWidget &window)
{
    if (auto *password = qobject_cast<frmDeletePassword *>(&window)) {
        password->txtUserID->setText(QStringLiteral("1001"));
        QTest::mouseClick(password->txtPassword, Qt::LeftButton);
        password->txtPassword->selectAll();
        QTest::keyClicks(password->txtPassword, QStringLiteral("admin123"));
        QTest::mouseClick(password->cmdEnter, Qt::LeftButton);
        return true;
    }
    if (auto *access = qobject_cast<frmAccess *>(&window)) {
        access->CanAccess = true;
        window.close();
        return true;
    }
    return false;
}

// Stands in for the window runner while it lives: each window the commands open (the password
// gates passed) is shown, handed to `look`, and given up as it comes, as the user gives it up.
class WindowsLookedAt final : public ui::WindowRunner
{
public:
    explicit WindowsLookedAt(std::function<void(QWidget &)> look)
        : m_look(std::move(look)), m_previous(ui::setWindowRunner(this))
    {
    }
    ~WindowsLookedAt() override { ui::setWindowRunner(m_previous); }
    WindowsLookedAt(const WindowsLookedAt &) = delete;
    WindowsLookedAt &operator=(const WindowsLookedAt &) = delete;

    int runModal(QWidget &window) override
    {
        lookAt(window);
        return QDialog::Rejected;
    }
    void showModeless(QWidget &window) override { lookAt(window); }

    int looked = 0;   // the windows given up so far

private:
    void lookAt(QWidget &window)
    {
        if (passGate(window))
            return;
        ++looked;
        window.show();
        m_look(window);
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            dialog->done(QDialog::Rejected);
        window.close();
        window.hide();
    }
    std::function<void(QWidget &)> m_look;
    ui::WindowRunner *m_previous;
};

} // namespace maincommands
