#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class QAction;
class QObject;
class QWidget;

namespace ui {

// The commands that rights and settings switch (the main window's buttons and menu items, the
// report browser's buttons, the spell-check dialog's buttons), named "window.control" as
// "frmMain.btnAssessment" or "frmMain.cmdMain(0)". Each keeps its enabled, visible and caption
// state here, so a right can be applied while its window is not on screen. A window binds its
// controls when it builds them: the control takes the state set so far, a state never set is
// taken from the control as designed, and every later change reaches the control. A command
// whose window is gone keeps its state for the next one.
class CommandRegistry
{
public:
    bool isEnabled(const QString &command) const;
    bool isVisible(const QString &command) const;
    QString caption(const QString &command) const;

    void setEnabled(const QString &command, bool enabled);
    void setVisible(const QString &command, bool visible);
    void setCaption(const QString &command, const QString &caption);

    // A button, label or other widget; a menu binds its entry in the menu bar.
    void bind(const QString &command, QWidget *control);
    // A menu item.
    void bind(const QString &command, QAction *item);

    // Whether a control of a window on screen is bound to the command now.
    bool isBound(const QString &command) const;
    // Every command that was set or bound so far, in order of name.
    QStringList names() const;

    // Forgets every command (tests start from nothing).
    void clear();

private:
    struct State
    {
        std::optional<bool> enabled;
        std::optional<bool> visible;
        std::optional<QString> caption;
        QPointer<QObject> control;
    };
    void bindControl(const QString &command, QObject *control);

    std::map<QString, State> m_commands;
};

CommandRegistry &commands();

} // namespace ui
