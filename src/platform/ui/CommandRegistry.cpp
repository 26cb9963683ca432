/*
 * Keeps an enabled flag, a visible flag and a caption under each command name and passes them on
 * to the control bound to that name. The setters create a missing entry, store the value and
 * forward it while a control is alive; bindControl first fills unset values from the control, then
 * writes all three back to it. The helpers at the top hide whether the control is an action or a
 * widget, so one QObject pointer is enough. Callers of commands() share a single registry, and
 * with it the state.
 */
#include "platform/ui/CommandRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace ui {

namespace {

// What a control shows as its own state before the registry touches it. Enabled and visible are
// the control's own settings, not its window's: a window that is not on screen yet still says
// whether the control will show.
bool controlEnabled(const QObject *control)
{
    // A bound control is a QAction or a QWidget, as the two bind overloads take nothing else; the
    // static_cast after this test rests on that, here and in the helpers below.
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->isEnabled();
    const auto *widget = static_cast<const QWidget *>(control);
    // Asking relative to the parent leaves a disabled window out of account: a button not disabled
    // itself reads as enabled there.
    return widget->parentWidget() ? widget->isEnabledTo(widget->parentWidget()) : widget->isEnabled();
}

bool controlVisible(const QObject *control)
{
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->isVisible();
    const auto *widget = static_cast<const QWidget *>(control);
    // isVisible() would be false for each control of a window not shown yet, so only the control's
    // own hiding counts.
    return widget->parentWidget() ? widget->isVisibleTo(widget->parentWidget()) : !widget->isHidden();
}

QString controlCaption(const QObject *control)
{
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    // Other widgets have no caption to read; applyCaption likewise leaves them untouched.
    return {};
}

void applyEnabled(QObject *control, bool enabled)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(enabled);
    else
        static_cast<QWidget *>(control)->setEnabled(enabled);
}

void applyVisible(QObject *control, bool visible)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setVisible(visible);
    else
        static_cast<QWidget *>(control)->setVisible(visible);
}

void applyCaption(QObject *control, const QString &caption)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(caption);
}

} // namespace

// A command never set and never bound is enabled and visible, with no caption of its own.
bool CommandRegistry::isEnabled(const QString &command) const
{
    // Looked up with find, not operator[], so that asking creates no entry and names() lists only
    // what was set or bound.
    const auto it = m_commands.find(command);
    return it == m_commands.end() || it->second.enabled.value_or(true);
}

bool CommandRegistry::isVisible(const QString &command) const
{
    const auto it = m_commands.find(command);
    return it == m_commands.end() || it->second.visible.value_or(true);
}

QString CommandRegistry::caption(const QString &command) const
{
    const auto it = m_commands.find(command);
    return it == m_commands.end() ? QString() : it->second.caption.value_or(QString());
}

void CommandRegistry::setEnabled(const QString &command, bool enabled)
{
    State &state = m_commands[command];
    state.enabled = enabled;
    // The QPointer turns null when the control is destroyed; the stored value then waits for the
    // next bind.
    if (state.control)
        applyEnabled(state.control, enabled);
}

void CommandRegistry::setVisible(const QString &command, bool visible)
{
    State &state = m_commands[command];
    state.visible = visible;
    if (state.control)
        applyVisible(state.control, visible);
}

void CommandRegistry::setCaption(const QString &command, const QString &caption)
{
    State &state = m_commands[command];
    state.caption = caption;
    if (state.control)
        applyCaption(state.control, caption);
}

void CommandRegistry::bind(const QString &command, QWidget *control)
{
    // The menu's action stands for it, since setVisible(true) on the QMenu itself would pop it up.
    if (auto *menu = qobject_cast<QMenu *>(control))
        bindControl(command, menu->menuAction());
    else
        bindControl(command, control);
}

void CommandRegistry::bind(const QString &command, QAction *item)
{
    bindControl(command, item);
}

void CommandRegistry::bindControl(const QString &command, QObject *control)
{
    State &state = m_commands[command];
    state.control = control;
    // Only gaps are filled: after setEnabled(command, false) on an unbound command, the control
    // ends up disabled but keeps its own visibility and caption. Values filled in here count as
    // set for later binds too.
    if (!state.enabled)
        state.enabled = controlEnabled(control);
    if (!state.visible)
        state.visible = controlVisible(control);
    if (!state.caption)
        state.caption = controlCaption(control);
    applyEnabled(control, *state.enabled);
    applyVisible(control, *state.visible);
    applyCaption(control, *state.caption);
}

bool CommandRegistry::isBound(const QString &command) const
{
    const auto found = m_commands.find(command);
    return found != m_commands.end() && found->second.control;
}

QStringList CommandRegistry::names() const
{
    QStringList names;
    for (const auto &[name, state] : m_commands)
        names << name;
    return names;
}

void CommandRegistry::clear()
{
    // Bound controls keep their present look but get no further changes until they are bound
    // again.
    m_commands.clear();
}

CommandRegistry &commands()
{
    static CommandRegistry registry;
    return registry;
}

} // namespace ui

