#pragma once
#include "platform/ui/Windows.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <typeindex>

// Windows for tests: nothing blocks. When a window is shown, the action queued for its class
// runs on it, as the user would: fill fields, press buttons, close it. A modal window with no
// action queued, or one still open after its action, fails the test and is closed. Modeless
// windows need no action; a queued one runs when they appear.
class ScriptedWindows final : public ui::WindowRunner
{
public:
    template <class W> void onShow(std::function<void(W &)> act)
    {
        m_actions.push_back({std::type_index(typeid(W)), [act](QWidget &w) { act(static_cast<W &>(w)); }});
    }
    // The windows shown so far, by class name (a placeholder by its name), in order.
    const QStringList &shown() const { return m_shown; }
    // Fails the test for each action whose window never appeared, and forgets them.
    void verify();
    // While on, a modal window with no action queued is recorded and closed as the user closes
    // it, instead of failing the test.
    void closeUnexpected(bool on) { m_closeUnexpected = on; }

    int runModal(QWidget &window) override;
    void showModeless(QWidget &window) override;

private:
    struct Action
    {
        std::type_index type;
        std::function<void(QWidget &)> act;
    };
    bool runAction(QWidget &window);

    std::deque<Action> m_actions;
    QStringList m_shown;
    bool m_closeUnexpected = false;
};
