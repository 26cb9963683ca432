#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QObject>
#include <QShortcut>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <vector>

namespace ui {

// A window's commands run one at a time, each to its end. Every handler of a window passes the
// guard below with its window; the outermost one running is the window's command. Until it has
// returned:
// - the keys, clicks, wheel turns and title-bar close the user meant for the window or any of its
//   controls are dropped (Escape, a second press of the command's key, another command's key or
//   button): the message boxes and windows the command opens are windows of their own and take
//   theirs as ever, and what the command's own code sends (a key it passes on changed, a close()
//   at its end) acts as written;
// - a deletion of the window asked meanwhile (a window deleted on close that the command
//   closed) waits until the command has returned, so no control it still reads is gone and no
//   key reaches a window that is gone.
// The handlers of a command (a signal its code emits, a handler it calls through the guard) run
// inside it as they always did.
// A key held down starts a command once: the repeats of a held Enter press no button, no dialog's
// default button and no message box, so a command whose message Enter answers is not run again at
// every repeat behind it.
class CommandScope
{
public:
    // Starts a command of the window that holds `widget` (nullptr: no window, nothing held).
    explicit CommandScope(QWidget *widget);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

private:
    QWidget *m_window = nullptr;
};

// A message shown while a command runs (msgBox tells it): the command of the window the user works
// in said why it stopped, or asked. A command clicked with the mouse that said something and left
// the keyboard on what the click pressed gives it back, as it ends, to the cell or box the click
// took it from: when the window is active again the clerk's next keys go on with what he typed,
// not into the button (whose Space or Enter would press it again). The box's text is selected
// there whole, so the next keys replace what was refused. The click is known from its press,
// whether or not the window was active as it landed (the desktop activates a window after the
// click on it). A refusal by key or access key took the keyboard nowhere: said while the keyboard
// stays in the grid's editor typed in, the editor's text is selected the same way, over the cell
// typed in or the one the cell's Enter moved it on to after a warning. A command that put the
// keyboard in another box itself (the box to correct) keeps that.
void messageShownInCommand();

// A control the running command itself watches (the Stop box of a long run that ticks it off): its
// keys and clicks reach it while a command of its window runs.
void takesInputDuringCommands(QWidget &control);

// Whether a command of the window that holds `widget` runs now.
bool commandRuns(const QWidget &widget);

// Input that waited for a command. A command that holds the program without letting its event
// loop run (a save waiting for a lock another workstation holds, a long load) leaves what the user
// pressed meanwhile in the window system's queue, and Qt delivers it when the loop runs again:
// after the command, often to another window than the one it was pressed on (the main window
// behind a request window that closed), or to a message box the command opens afterwards. A key,
// click or wheel turn pressed while a command of any window ran is dropped wherever it lands, the
// controls the command itself watches excepted, when it reaches a window InputWait or more after
// it was pressed, or when it was pressed while the command had held the loop InputWait or longer
// (the user saw it wait; such a press may reach the program at once as the wait ends). A command
// that started while the user worked in another window than its own (a poll of the main window
// that a timer starts) holds up nothing pressed on that window: it reaches it. A window
// that a command opened and waits on keeps the loop running and takes its input. The time a press waited is read from the time stamp the window
// system gives it, on the window system's clock, against the frame's clock; the two are matched
// by the promptest input seen. A shorter wait, during a moment's command, is typing ahead and
// reaches its window.
inline constexpr qint64 InputWaitMs = 300;

// The frame's clock for input's wait, in milliseconds of a steady clock. Tests set their own and
// stamp the input they queue by it (returns the clock it replaces; an empty one restores the
// steady clock, and either forgets the match of the two clocks).
using InputClock = std::function<qint64()>;
InputClock setInputClock(InputClock clock);
qint64 inputNow();

// Called as each window's outermost command starts, inside it (what it sends the window is
// dropped as a user's keys are). Tests press keys through it "while the command runs". Returns
// the watcher it replaces; an empty one stops watching.
using CommandWatcher = std::function<void(QWidget &window)>;
CommandWatcher watchCommands(CommandWatcher watcher);

// The controls whose signals reach the window's handlers through ui::connect, in the order they
// were connected (each once): the window's commands as its own connections list them.
std::vector<QObject *> guardedSenders(const QWidget &window);

// What a handler is to the window's open cell. A command of the window (a button's click, which its
// key and its Alt+letter give too, a menu item, a shortcut, a link) takes what the clerk typed: before it
// runs, a cell left open in any grid of its window is ended as its Enter ends it
// (FlexGridEditor::endForCommand), and an Enter refused there, having said why, stops the command.
// So every command stores what the window shows once it is pressed, whichever window it is. Only
// the outermost handler of the window does so: what a command or the editor's own keys set off
// runs inside them. Any other handler (the grid's and the editor's own events, a box's change) is
// an Event and leaves the cell as it is.
enum class Handler { Event, Command };

// A command that throws away what is being typed (the window's Close or Cancel, a line's Delete)
// runs with the open cell as it stands: a refusal there would keep the clerk from leaving it.
void leavesOpenCell(QObject &command);

// Ends the cells open in the window's grids as their Enter ends them; false when one refused.
bool endOpenCells(QWidget &window);

// A press that leaves the open cell without a command's handler (a click on another line of a
// grid) ends the cells open in the window that holds `widget` as a command ends them, as a command
// of that window: false when an Enter there refused, having said why, and the press must change
// nothing. Inside a running command of the window nothing is ended (true).
bool endOpenCellsForPress(QWidget &widget);

// A press that changes a control's state (a tick box, an option button, any checkable button:
// clicked, its Space, its Alt+letter, an option's arrow key moving the choice) is a command of its
// window, whatever handlers watch the control: in a window with a grid editor the open cells are
// ended before the control changes, and an Enter refused there leaves the control as it was, so
// nothing its change sets off runs (no line repriced, no option read, no other box changed). The
// change and the handlers it sets off run inside that command. Watched once a grid editor exists.
void endOpenCellsBeforeStateChanges();

// The error boundary of every handler, and the window's command (CommandScope above). Qt leaves
// an exception that escapes a slot undefined, so handlers never run bare: an exception that
// escapes one is logged and shown as the program's error message (errors::report) and the
// program goes on with the next event. True when the handler finished; false as well when it was a
// command its window's open cell stopped.
bool guarded(QWidget *window, const std::function<void()> &handler, Handler kind = Handler::Event);

namespace detail {

// Calls a handler with the signal's arguments, or with none when it takes none.
template <typename Receiver, typename Handler, typename... Args>
void callHandler(Receiver *receiver, const Handler &handler, const Args &...args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler, Receiver *, const Args &...>)
            std::invoke(handler, receiver, args...);
        else
            std::invoke(handler, receiver);
    } else if constexpr (std::is_invocable_v<Handler, const Args &...>) {
        std::invoke(handler, args...);
    } else {
        std::invoke(handler);
    }
}

void recordSender(const QObject *sender, QWidget *window);

// Whether a signal of a sender is a command of its window: a button's click, a menu item's
// trigger, a shortcut's activation, a link's click, unless the control leaves the open cell (leavesOpenCell).
bool leavesCellOpen(const QObject *sender);

template <typename Signal>
Handler kindOf(const QObject *sender, Signal signal)
{
    bool command = false;
    if constexpr (std::is_same_v<Signal, decltype(&QAbstractButton::clicked)>)
        command = signal == &QAbstractButton::clicked;
    else if constexpr (std::is_same_v<Signal, decltype(&QAction::triggered)>)
        command = signal == &QAction::triggered;
    else if constexpr (std::is_same_v<Signal, decltype(&QShortcut::activated)>)
        command = signal == &QShortcut::activated;
    else if constexpr (std::is_same_v<Signal, decltype(&QLabel::linkActivated)>)
        command = signal == &QLabel::linkActivated;
    return command && !leavesCellOpen(sender) ? Handler::Command : Handler::Event;
}

} // namespace detail

// Connects a signal to a window's handler through the guard:
//   ui::connect(cmdSave, &QPushButton::clicked, this, &frmOutPatient::cmdSave_Click);
// The handler is a member function of the receiver or any callable, and takes the signal's
// arguments or none.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connect(const Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    if constexpr (std::is_base_of_v<QWidget, Receiver>)
        detail::recordSender(sender, receiver);
    return QObject::connect(sender, signal, receiver, [sender, signal, receiver, handler](const auto &...args) {
        QWidget *window = nullptr;
        if constexpr (std::is_base_of_v<QWidget, Receiver>)
            window = receiver;
        guarded(window, [&] { detail::callHandler(receiver, handler, args...); }, detail::kindOf(sender, signal));
    });
}

} // namespace ui
