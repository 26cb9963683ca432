#include "platform/ui/Guard.h"

#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QInputEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <deque>

namespace ui {

namespace {

constexpr char DuringCommands[] = "uiTakesInputDuringCommands";
constexpr char LeavesOpenCell[] = "uiLeavesOpenCell";

// A deletion Qt was asked for and the gate held back is asked again: Qt takes one deletion of an
// object only, and the one held back was it.
struct HeldDeletion : QObject
{
    static void askAgain(QObject &object)
    {
        (object.*(&HeldDeletion::d_ptr))->deleteLaterCalled = false;
        object.deleteLater();
    }
};

qint64 steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When a press was made, on the frame's clock: the window system stamps input on its own clock
// (the X server's milliseconds), so the difference of the two clocks is taken from the input that
// came promptest, the smallest difference seen. A press that waited only looks younger than it
// is, never older: the match errs towards delivering. A clock that jumps ahead (the X server's
// stamp wraps every 49 days) is matched anew.
class PressClock
{
public:
    qint64 pressedAt(ulong stamp, qint64 now)
    {
        const qint64 difference = now - qint64(stamp);
        if (!m_matched || difference < m_difference || difference - m_difference > JumpMs) {
            m_difference = difference;
            m_matched = true;
        }
        return qint64(stamp) + m_difference;
    }
    void forget() { m_matched = false; }

private:
    static constexpr qint64 JumpMs = 10 * 60 * 1000;
    qint64 m_difference = 0;
    bool m_matched = false;
};

// Where the keyboard was before a click took it. A click on a button, a tick box or a grid gives
// the keyboard to what it pressed before the command it starts runs; a command refused there (the
// open cell's Enter, a duplicate, an unknown code, the command's own check, each said in a message)
// leaves the keyboard where it was typed, in the cell or box the click took it from, for the window
// to have as it is active again: the next keys go on with the entry instead of pressing the button
// again. The refused text is selected there whole, so what the clerk types next replaces it instead
// of being added to it. A press by key or access key took the keyboard nowhere: a message said
// while it stays in the grid's editor typed in selects the editor's text the same way, over the
// cell it was typed in or the one the cell's Enter moved it on to (a warning on the way). A
// command that gives the keyboard to another box itself (the box to correct) is left as it did;
// so is one that said nothing.
// The click is known from the press itself, whether or not the window is active as it lands: a
// click on a window that is not active (the display gave the activation to none of the program's
// windows as a box closed) moves the keyboard before the activation it asks for arrives, and the
// window's controls are told nothing of it then.
class KeyboardAfterRefusal final : public QObject
{
public:
    static KeyboardAfterRefusal &instance()
    {
        static KeyboardAfterRefusal *const watcher = [] {
            auto *w = new KeyboardAfterRefusal;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }

    // The window's outermost command starts: the click that led to it, if the keyboard is still
    // where that click put it.
    void commandStarts(QWidget &window)
    {
        Command command{&window, &window, nullptr, nullptr, false, {}};
        command.typedIn = openCellOf(window.focusWidget());
        if (const Click *click = clickOf(window); click && click->to && click->to == window.focusWidget()) {
            command.cameFrom = click->from;
            command.pressed = click->to;
            command.typedIn = openCellOf(click->from);
        }
        m_commands.push_back(command);
    }

    // A message shown while commands run: the one of the window the user works in said it, and
    // so did the innermost command running, whose code shows it (a window opened from another
    // window's command may have lost the activation to it meanwhile).
    void messageShown()
    {
        if (m_commands.empty())
            return;
        const QWidget *active = QApplication::activeWindow();
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
            if (it->window && it->window == active) {
                it->said = true;
                break;
            }
        m_commands.back().said = true;
    }

    void commandEnds(QWidget *window)
    {
        const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                     [window](const Command &c) { return c.key == window; });
        if (it == m_commands.end())
            return;
        const Command command = *it;
        m_commands.erase(it);
        if (!command.said || !command.window || !command.window->isVisible())
            return;
        QWidget *focus = command.window->focusWidget();
        // The keyboard stayed in the grid's editor typed in, or the command's own steps gave it
        // back there (the cell's Enter, accepted with a warning, moved the editor on).
        if (focus && !focus->isHidden() && (focus == command.typedIn.editor || focus == command.cameFrom)) {
            selectWholeText(*focus);
            return;
        }
        if (!command.cameFrom || focus != command.pressed)
            return;
        QWidget *back = command.cameFrom;
        if (back->window() != command.window || !back->isVisible() || !back->isEnabled() || back->focusPolicy() == Qt::NoFocus)
            return;
        forget(*command.window);
        // An inactive window takes it as the keyboard's place for its next activation.
        back->setFocus(Qt::OtherFocusReason);
        selectWholeText(*back);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress && event->spontaneous()) {
            notePress(*watched, static_cast<const QInputEvent &>(*event));
            return false;
        }
        if (type != QEvent::FocusOut && type != QEvent::FocusIn && type != QEvent::KeyPress)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *window = widget->window();
        if (type == QEvent::KeyPress) {
            // The user types where the keyboard is now: that is where it came from.
            if (widget == QApplication::focusWidget())
                forget(*window);
            return false;
        }
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        if (type == QEvent::FocusOut) {
            m_leaving = reason == Qt::MouseFocusReason ? widget : nullptr;
            return false;
        }
        // A window's own activation and a menu's opening move nothing.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        forget(*window);
        if (reason == Qt::MouseFocusReason && m_leaving && m_leaving != widget && m_leaving->window() == window)
            m_clicks.push_back({window, m_leaving, widget});
        m_leaving = nullptr;
        return false;
    }

private:
    struct Click
    {
        QPointer<QWidget> window;
        QPointer<QWidget> from;
        QPointer<QWidget> to;
    };

    // A press reaches the window (its QWindow) from the window system before Qt gives the
    // keyboard to what it pressed, and the widget pressed after: what had the keyboard before is
    // noted at the first, where it went at the second. An active window tells the move with its
    // focus events as well (noted there first); an inactive one moves the keyboard silently.
    void notePress(QObject &watched, const QInputEvent &press)
    {
        if (watched.isWindowType()) {
            m_press = {};
            m_pressStamp = press.timestamp();
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == &watched)
                    m_press = {top, top->focusWidget(), nullptr};
            return;
        }
        if (!watched.isWidgetType() || !m_press.window)
            return;
        QWidget *window = static_cast<QWidget &>(watched).window();
        const Click noted = std::exchange(m_press, {});
        // (A press the window dropped, waiting for a command, reached no widget.)
        if (window != noted.window || !noted.from || press.timestamp() != m_pressStamp)
            return;
        QWidget *to = window->focusWidget();
        if (!to || to == noted.from)
            return;
        if (const Click *click = clickOf(*window); click && click->to == to)
            return;
        forget(*window);
        m_clicks.push_back({window, noted.from, to});
    }
    // The grid cell a box floats over, open for typing, where the keyboard is.
    struct OpenCell
    {
        QPointer<FlexGridEditor> editor;
        int row = -1;
        int col = -1;
        bool operator==(const OpenCell &other) const
        {
            return editor == other.editor && row == other.row && col == other.col;
        }
    };
    struct Command
    {
        QWidget *key;
        QPointer<QWidget> window;
        QPointer<QWidget> cameFrom;
        QPointer<QWidget> pressed;
        bool said = false;
        // The grid cell the keyboard was typing in, or the one the click took it from.
        OpenCell typedIn;
    };

    static OpenCell openCellOf(QWidget *focus)
    {
        auto *editor = qobject_cast<FlexGridEditor *>(focus);
        auto *grid = editor ? qobject_cast<FlexGrid *>(editor->parentWidget()) : nullptr;
        if (!grid || editor->isHidden())
            return {};
        return {editor, grid->Row(), grid->Col()};
    }

    // The box's whole text selected, the keyboard's place in it or not yet.
    static void selectWholeText(QWidget &box)
    {
        if (auto *editor = qobject_cast<FlexGridEditor *>(&box))
            editor->selectWholeText();
        else if (auto *line = qobject_cast<QLineEdit *>(&box))
            line->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(&box))
            spin->selectAll();
        else if (auto *list = qobject_cast<QComboBox *>(&box); list && list->lineEdit())
            list->lineEdit()->selectAll();
    }

    const Click *clickOf(const QWidget &window) const
    {
        for (const Click &click : m_clicks)
            if (click.window == &window)
                return &click;
        return nullptr;
    }

    void forget(const QWidget &window)
    {
        std::erase_if(m_clicks, [&window](const Click &c) { return !c.window || c.window == &window; });
    }

    std::vector<Click> m_clicks;
    std::vector<Command> m_commands;
    QPointer<QWidget> m_leaving;
    // The press on its way from the window to the widget pressed.
    Click m_press;
    quint64 m_pressStamp = 0;
};

// The windows whose commands run, and what waits for their end. One filter on the application,
// installed with the first command, sees every event.
class CommandGate final : public QObject
{
public:
    CommandGate() { m_heartbeat.setInterval(int(InputWaitMs / 3)); }

    void enter(QWidget *window)
    {
        if (Running *running = find(window)) {
            ++running->depth;
            return;
        }
        if (!m_filtering) {
            qApp->installEventFilter(this);
            m_filtering = true;
        }
        const qint64 since = now();
        if (m_running.empty()) {
            // The loop ran until now: a stall is counted from the command's start.
            m_lastSeen = since;
            m_heartbeat.start();
        }
        m_running.push_back({window, window, 1, false, since, QApplication::activeWindow()});
        KeyboardAfterRefusal::instance().commandStarts(*window);
        if (m_watcher) {
            // A copy: the watcher may replace itself.
            const CommandWatcher watcher = m_watcher;
            watcher(*window);
        }
    }

    void leave(QWidget *window)
    {
        const auto it = std::find_if(m_running.begin(), m_running.end(),
                                     [window](const Running &r) { return r.key == window; });
        if (it == m_running.end() || --it->depth > 0)
            return;
        const QPointer<QWidget> alive = it->window;
        const bool deleteAsked = it->deleteAsked;
        remember(m_busy, {it->since, now(), it->window, it->typedIn});
        m_running.erase(it);
        KeyboardAfterRefusal::instance().commandEnds(window);
        if (m_running.empty())
            m_heartbeat.stop();
        // The deletion asked while the command ran, now that it is over.
        if (alive && deleteAsked)
            HeldDeletion::askAgain(*alive);
    }

    bool runs(const QWidget *window) const
    {
        return std::any_of(m_running.begin(), m_running.end(),
                           [window](const Running &r) { return r.window && r.window.data() == window; });
    }

    CommandWatcher watch(CommandWatcher watcher)
    {
        std::swap(m_watcher, watcher);
        return watcher;
    }

    InputClock setClock(InputClock clock)
    {
        std::swap(m_clock, clock);
        m_presses.forget();
        m_busy.clear();
        m_stalls.clear();
        for (Running &running : m_running)
            running.since = now();
        m_lastSeen = now();
        return clock;
    }

    qint64 now() const { return m_clock ? m_clock() : steadyNow(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        noteTheLoopRuns();
        const QEvent::Type type = event->type();
        if (watched->isWindowType())
            return waitedForACommand(static_cast<QWindow &>(*watched), event);
        if (type == QEvent::DeferredDelete) {
            Running *running = find(watched);
            if (!running)
                return false;
            running->deleteAsked = true;
            return true;
        }
        if (!isInput(type))
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (!widget || !runs(widget->window()) || watchedByTheCommand(*widget))
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Taken as the control's own key, so no shortcut of the window fires; the key itself
            // is dropped next.
            event->accept();
            return true;
        }
        // What the user does comes from the window system; what the command's own code sends
        // (a key it passes on changed, its own close()) goes through.
        if (!event->spontaneous())
            return false;
        if (type == QEvent::Close)
            event->ignore();
        return true;
    }

private:
    struct Running
    {
        QWidget *key;
        QPointer<QWidget> window;
        int depth;
        bool deleteAsked;
        qint64 since;
        // The window the user worked in as the command started (a timer's command starts while
        // the user types in another window than its own).
        QPointer<QWidget> typedIn;
    };

    // A span of time in which a window's command ran (or held the loop), and the window the user
    // worked in as it started.
    struct Busy
    {
        qint64 from;
        qint64 to;
        QPointer<QWidget> window;
        QPointer<QWidget> typedIn;
    };

    // The window system's input reaches the program through its windows (QWindow) before any
    // widget: there a press that waited for a command is dropped whole, with its shortcut.
    bool waitedForACommand(QWindow &window, QEvent *event)
    {
        const QEvent::Type type = event->type();
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        // Qt asks the window whether a key is a shortcut with an event of its own making, which
        // carries the key's time stamp.
        if (!event->spontaneous() && type != QEvent::ShortcutOverride)
            return false;
        const auto &input = static_cast<const QInputEvent &>(*event);
        if (input.timestamp() == 0)
            return false;
        const qint64 at = now();
        const qint64 pressed = m_presses.pressedAt(input.timestamp(), at);
        if (type == QEvent::MouseMove)
            return false;
        // Pressed while a command ran: a press that waited is dropped, and so is one made while the
        // command held the loop long enough for the user to see it wait (it may reach the program
        // at once, as the wait ends). Typing ahead of a moment's command, and whatever is pressed
        // on a window that a command opened and waits on, reach their window.
        const QWidget *target = targetOf(window, input);
        if (!waitedFor(pressed, at, target ? target->window() : nullptr))
            return false;
        if (target && watchedByTheCommand(*target))
            return false;
        if (type == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

    // The commands that ran at `time`: those running now and those that ended.
    std::vector<Busy> busyAt(qint64 time) const
    {
        std::vector<Busy> found;
        for (const Running &r : m_running)
            if (time >= r.since)
                found.push_back({r.since, time, r.window, r.typedIn});
        for (const Busy &b : m_busy)
            if (b.from <= time && time <= b.to)
                found.push_back(b);
        return found;
    }

    // Whether a press made at `pressed`, reaching the program at `at` on the window `landsOn`,
    // waited for a command: it came InputWait or more late, or the command held the loop as it was
    // pressed. Only the command's own input is held up: a command that started while the user
    // worked in another window (the main window's poll while a request window is typed in) holds
    // nothing pressed on that window. What lands anywhere else (the command's window, the window
    // behind one that closed, a message box the command shows) waited for the command.
    bool waitedFor(qint64 pressed, qint64 at, const QWidget *landsOn) const
    {
        for (const Busy &b : busyAt(pressed)) {
            if (landsOn && b.typedIn && b.typedIn.data() == landsOn && b.window.data() != landsOn)
                continue;
            if (at - pressed >= InputWaitMs || heldTheLoop(b.window.data(), pressed))
                return true;
        }
        return false;
    }

    bool heldTheLoop(const QWidget *window, qint64 time) const
    {
        return std::any_of(m_stalls.begin(), m_stalls.end(), [window, time](const Busy &b) {
            return b.window.data() == window && b.from <= time && time <= b.to;
        });
    }

    static void remember(std::deque<Busy> &spans, Busy span)
    {
        spans.push_back(span);
        if (spans.size() > 32)
            spans.pop_front();
    }

    // Every event the loop delivers passes here; while a command runs a heartbeat keeps them
    // coming. A gap of InputWait or more since the last one, begun while a command ran, is a
    // stall: the command held the loop (a save waiting for a lock) and the user saw it wait.
    void noteTheLoopRuns()
    {
        const qint64 at = now();
        if (at - m_lastSeen >= InputWaitMs)
            for (const Busy &b : busyAt(m_lastSeen))
                remember(m_stalls, {m_lastSeen, at, b.window, b.typedIn});
        m_lastSeen = at;
    }

    // The control a press on the window reaches: the one under the pointer, or the focus.
    static const QWidget *targetOf(const QWindow &window, const QInputEvent &input)
    {
        QWidget *top = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == &window)
                top = w;
        if (!top)
            return nullptr;
        if (const auto *pointer = dynamic_cast<const QSinglePointEvent *>(&input)) {
            QWidget *under = top->childAt(pointer->position().toPoint());
            return under ? under : top;
        }
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == top ? focus : top;
    }

    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

    static bool watchedByTheCommand(const QWidget &widget)
    {
        for (const QWidget *w = &widget; w && !w->isWindow(); w = w->parentWidget())
            if (w->property(DuringCommands).toBool())
                return true;
        return false;
    }

    Running *find(const QObject *window)
    {
        const auto it = std::find_if(m_running.begin(), m_running.end(), [window](const Running &r) {
            return r.window && static_cast<const QObject *>(r.window.data()) == window;
        });
        return it == m_running.end() ? nullptr : &*it;
    }

    std::vector<Running> m_running;
    CommandWatcher m_watcher;
    bool m_filtering = false;
    InputClock m_clock;
    PressClock m_presses;
    std::deque<Busy> m_busy;
    // When the loop last delivered an event, and the spans it was held by a command.
    qint64 m_lastSeen = 0;
    std::deque<Busy> m_stalls;
    QTimer m_heartbeat;
};

// A key held down presses a button once. Its repeats reach neither the button that has the
// focus, nor a dialog's default button, nor a message box: a save held on Enter that fails is
// told once instead of being tried again at every repeat behind each message it shows. Repeats
// still reach the boxes and grids that use them (lines typed, rows moved through).
class HeldKeyFilter final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->isAutoRepeat() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        return qobject_cast<QAbstractButton *>(watched) || qobject_cast<QDialog *>(watched);
    }
};

CommandGate &gate()
{
    static CommandGate *const instance = [] {
        // Watches from the first command on: a key repeats only after it pressed one.
        qApp->installEventFilter(new HeldKeyFilter);
        return new CommandGate;
    }();
    return *instance;
}

// Ends the open cells as a command's frame does, an error on the way reported as a handler's is.
bool endOpenCellsReported(QWidget &window)
{
    try {
        return endOpenCells(window);
    } catch (const std::exception &e) {
        errors::report(&window, e);
    } catch (...) {
        errors::report(&window, QStringLiteral("unknown error"));
    }
    return false;
}

// Whether a press on the window may leave a cell open: it has a grid editor.
bool hasGridEditor(const QWidget &window)
{
    return window.findChild<FlexGridEditor *>() != nullptr;
}

// The presses that change a checkable button's state, held until the window's open cells are
// ended: a refusal there drops the press, the button as it was; otherwise the press is delivered
// inside the command, so what the change sets off runs after the cell is ended and once. A message
// the cell's end said on the way (a warning, the entry taken) took the keyboard, and with it the
// button's press: the press still counts, as the clerk made it.
class StateChangeGate final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event == m_delivering || !changesState(watched, *event))
            return false;
        QPointer<QAbstractButton> button = static_cast<QAbstractButton *>(watched);
        QWidget *window = button->window();
        if (gate().runs(window) || !hasGridEditor(*window))
            return false;
        const CommandScope command(window);
        if (!endOpenCellsReported(*window)) {
            if (button)
                button->setDown(false);
            return true;
        }
        if (button) {
            if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
                button->setDown(true);
            QEvent *const outer = std::exchange(m_delivering, event);
            QCoreApplication::sendEvent(button, event);
            m_delivering = outer;
        }
        return true;
    }

private:
    static bool changesState(QObject *watched, const QEvent &event)
    {
        const QEvent::Type type = event.type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::KeyRelease && type != QEvent::KeyPress
            && type != QEvent::Shortcut)
            return false;
        const auto *button = qobject_cast<const QAbstractButton *>(watched);
        if (!button || !button->isCheckable() || !button->isEnabled())
            return false;
        switch (type) {
        case QEvent::MouseButtonRelease: {
            const auto &mouse = static_cast<const QMouseEvent &>(event);
            return mouse.button() == Qt::LeftButton && button->isDown()
                   && button->rect().contains(mouse.position().toPoint());
        }
        case QEvent::KeyRelease: {
            const auto &key = static_cast<const QKeyEvent &>(event);
            return key.key() == Qt::Key_Space && !key.isAutoRepeat() && button->isDown();
        }
        case QEvent::KeyPress: {
            // An arrow key on the chosen option of a group chooses the next one.
            const int key = static_cast<const QKeyEvent &>(event).key();
            return (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
                   && button->isChecked()
                   && (button->autoExclusive() || (button->group() && button->group()->exclusive()));
        }
        default:
            return !static_cast<const QShortcutEvent &>(event).isAmbiguous();
        }
    }

    QEvent *m_delivering = nullptr;
};

struct GuardedSender
{
    QPointer<QObject> sender;
    QPointer<QWidget> receiver;
};

std::vector<GuardedSender> &senders()
{
    static std::vector<GuardedSender> list;
    return list;
}

} // namespace

CommandScope::CommandScope(QWidget *widget)
{
    if (!widget || !QCoreApplication::instance())
        return;
    KeyboardAfterRefusal::instance();
    m_window = widget->window();
    gate().enter(m_window);
}

CommandScope::~CommandScope()
{
    if (m_window)
        gate().leave(m_window);
}

void takesInputDuringCommands(QWidget &control)
{
    control.setProperty(DuringCommands, true);
}

bool commandRuns(const QWidget &widget)
{
    return gate().runs(widget.window());
}

void messageShownInCommand()
{
    KeyboardAfterRefusal::instance().messageShown();
}

CommandWatcher watchCommands(CommandWatcher watcher)
{
    return gate().watch(std::move(watcher));
}

InputClock setInputClock(InputClock clock)
{
    return gate().setClock(std::move(clock));
}

qint64 inputNow()
{
    return gate().now();
}

std::vector<QObject *> guardedSenders(const QWidget &window)
{
    std::vector<QObject *> found;
    for (const GuardedSender &s : senders())
        if (s.sender && s.receiver && s.receiver->window() == &window
            && std::find(found.begin(), found.end(), s.sender.data()) == found.end())
            found.push_back(s.sender.data());
    return found;
}

void detail::recordSender(const QObject *sender, QWidget *window)
{
    // Watched from the window's making: the click that starts its first command counts.
    if (QCoreApplication::instance())
        KeyboardAfterRefusal::instance();
    std::vector<GuardedSender> &list = senders();
    // Windows made for one showing come and go: their entries go with them.
    if (list.size() >= 256 && list.size() == list.capacity())
        std::erase_if(list, [](const GuardedSender &s) { return !s.sender || !s.receiver; });
    list.push_back({const_cast<QObject *>(sender), window});
}

void leavesOpenCell(QObject &command)
{
    command.setProperty(LeavesOpenCell, true);
}

bool detail::leavesCellOpen(const QObject *sender)
{
    return sender && sender->property(LeavesOpenCell).toBool();
}

bool endOpenCells(QWidget &window)
{
    for (FlexGridEditor *editor : window.findChildren<FlexGridEditor *>())
        if (editor->window() == &window && !editor->endForCommand())
            return false;
    return true;
}

bool endOpenCellsForPress(QWidget &widget)
{
    QWidget *window = widget.window();
    if (!hasGridEditor(*window) || gate().runs(window))
        return true;
    const CommandScope command(window);
    return endOpenCellsReported(*window);
}

void endOpenCellsBeforeStateChanges()
{
    static bool watching = false;
    if (watching || !QCoreApplication::instance())
        return;
    watching = true;
    qApp->installEventFilter(new StateChangeGate);
}

bool guarded(QWidget *window, const std::function<void()> &handler, Handler kind)
{
    // Whether this is the window's outermost handler, asked before it counts as running.
    const bool outermost = kind == Handler::Command && window && !gate().runs(window->window());
    const CommandScope command(window);
    try {
        if (outermost && !endOpenCells(*window->window()))
            return false;
        handler();
        return true;
    } catch (const std::exception &e) {
        errors::report(window, e);
    } catch (...) {
        errors::report(window, QStringLiteral("unknown error"));
    }
    return false;
}

} // namespace ui
