/*
 * Plays the user's part for windows that would otherwise wait for one. A shown window is recorded
 * by name, then matched by type against the queue onShow() fills, and the first matching action is
 * taken off and run on it. runModal() does this in a plain call with no event loop of its own,
 * then makes sure the window is closed and hands back its result. Actions that found no window
 * stay queued until verify() reports them.
 */
#include "support/ScriptedWindows.h"

#include "platform/ui/PlaceholderWindow.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

QString nameOf(const QWidget &window)
{
    // Placeholders share one class, so the class name alone could not tell them apart in shown().
    if (const auto *placeholder = qobject_cast<const ui::PlaceholderWindow *>(&window))
        return placeholder->name();
    return QString::fromLatin1(window.metaObject()->className());
}

} // namespace

void ScriptedWindows::verify()
{
    // ADD_FAILURE does not end the test, so one call reports every leftover action.
    for (const Action &a : m_actions)
        ADD_FAILURE() << "Expected window never shown: " << a.type.name();
    m_actions.clear();
}

bool ScriptedWindows::runAction(QWidget &window)
{
    // typeid on a reference gives the window's real class, so an action queued for a base class
    // does not run on a derived one. The static_cast in onShow() relies on this exact match.
    const std::type_index type(typeid(window));
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
        if (it->type != type)
            continue;
        // Copied and erased before it runs: an action may open another window or queue more
        // actions, which changes m_actions and would invalidate the iterator.
        const Action action = *it;
        m_actions.erase(it);
        action.act(window);
        return true;
    }
    return false;
}

int ScriptedWindows::runModal(QWidget &window)
{
    const QString name = nameOf(window);
    m_shown.push_back(name);
    auto *dialog = qobject_cast<QDialog *>(&window);
    // show() does not reset the result as exec() does, so a dialog shown a second time would still
    // hold the answer of its first run.
    if (dialog)
        dialog->setResult(QDialog::Rejected);
    window.show();
    if (!runAction(window)) {
        if (!m_closeUnexpected)
            ADD_FAILURE() << "Unexpected window: " << name.toStdString();
    }
    else if (window.isVisible())
        ADD_FAILURE() << "Window " << name.toStdString() << " was left open";
    if (window.isVisible())
        window.close();
    // A window that asks before it closes was answered No: an unexpected one goes all the same.
    if (m_closeUnexpected && dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
    // A window that is not a QDialog has no result of its own and counts as Rejected.
    return dialog ? dialog->result() : int(QDialog::Rejected);
}

void ScriptedWindows::showModeless(QWidget &window)
{
    m_shown.push_back(nameOf(window));
    window.show();
    runAction(window);
}
