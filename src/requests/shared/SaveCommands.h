#pragma once
#include "core/Prompter.h"
#include "requests/shared/GridLines.h"
#include "requests/shared/SendForPayment.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QWidget;

// What the request windows' Save and Save&Print commands share around their saves.
namespace requests {

// A message of core's shape shown in a message box.
void say(const core::Prompt &prompt);
// A line of the user-action log for the logged-in user.
void logAction(const QString &text);
// A check box's value as the department's statements carry it: 0, 1 checked, 2 greyed.
QString boxValue(const QCheckBox &box);

// Send for Payment: the question, the administrator's approval where the settings ask for it,
// then the request's lines written as one assessment under the acting user (a refusal is told).
// The assessment number; none when the clerk said No or the approval or the writing refused.
std::optional<QString> sendForPaymentAsked(const payment::PaymentRequest &request, const std::vector<GridLine> &lines);

// Every save attempt that reached the save routine ends with the section slip numbers cleared
// under unified sections, whatever the save answered or threw; a window that prints by them
// keeps this alive until it has printed.
struct SectionSlipsCleared
{
    SectionSlipsCleared() = default;
    SectionSlipsCleared(const SectionSlipsCleared &) = delete;
    SectionSlipsCleared &operator=(const SectionSlipsCleared &) = delete;
    ~SectionSlipsCleared();
};

// A request window's commands run one at a time, each to its end, as every window's do (the
// windows' common frame, ui::CommandScope: while a command runs, the keys, clicks and title-bar
// close meant for the window are dropped). Here besides: a command its own code starts while
// another runs is not started, and a save that succeeded marks the entry saved: it is not saved
// again, and leaving the window asks nothing about it. Each request window keeps one, runs its
// Save, Save&Print and Send for Payment through save() and its Exit through run(), and starts
// newEntry() at every opening.
class OneCommand
{
public:
    explicit OneCommand(QWidget &window);

    // Runs a save command unless a command runs or the entry is saved already; false when it did
    // not run. The command calls markSaved() when its save succeeded.
    bool save(const std::function<void()> &command);
    // Runs any other command unless one runs; false when it did not run.
    bool run(const std::function<void()> &command);
    // Whether the window may be left now: true at once after a save that succeeded, else the
    // window's question, asked as a command of the window (inline when a command of the window
    // asks it).
    bool mayLeave(const std::function<bool()> &question);
    bool running() const { return m_running; }

    void markSaved() { m_saved = true; }
    bool saved() const { return m_saved; }
    void newEntry() { m_saved = false; }

private:
    QWidget &m_window;
    bool m_running = false;
    bool m_saved = false;
};

} // namespace requests
