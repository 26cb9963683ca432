#pragma once
#include "platform/ui/WindowCaption.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ui {

// How windows are opened and kept.
//
// Most windows exist once for the program's run: ui::form<frmSearch>() creates the shared
// instance on first use and returns it ever after. The caller writes its public properties,
// shows it, and reads its results after it closed:
//
//     auto &search = ui::form<frmSearch>();
//     search.Criteria = text;
//     ui::showModal(search);
//     if (search.Valid) ... search.ResultCode ...
//
// A window is loaded while it is on screen. Closing it (its own close, accept or reject, or
// ui::unload) unloads it; the instance and its members stay, so results stay readable until the
// next showing changes them. Windows that a caller creates anew for every showing (the report
// window) come from ui::newForm<W>() and are deleted when they close.

// A window that prepares itself for each showing derives from Form: Form_Load runs when the
// window is shown while unloaded, after the caller wrote its properties and before it appears.
// Form_Load may refuse the showing by calling ui::unload on its window; the window then stays
// hidden and showModal returns QDialog::Rejected. An exception from Form_Load goes to the caller.
//
// A window's own part (its members and handlers) goes before its QWidget part hides it and
// deletes its controls; a control that still reports then (a grid's box losing the keyboard)
// asks whether the windows it lies in are still whole (FlexGridEditor does).
class Form
{
public:
    Form();
    Form(const Form &);
    Form &operator=(const Form &) = default;
    virtual ~Form();
    virtual void Form_Load() = 0;

    // The Form of the widget and of each widget it lies in, innermost first. Only while they are
    // whole: a window being made or torn down has none.
    static std::vector<const Form *> formsAround(const QWidget &widget);
    // Whether the window's own part is still there (its destructor has not run).
    static bool formIsWhole(const Form *form);
};

// Waits for a modal window, or shows a modeless one. The real one runs the window's own event
// loop; the tests' one acts on the window at the moment it is shown instead of blocking.
class WindowRunner
{
public:
    virtual ~WindowRunner() = default;
    // Shows the window modally and returns when it has closed, with the dialog's result
    // (QDialog::Accepted or Rejected; Rejected for a window that is not a dialog).
    virtual int runModal(QWidget &window) = 0;
    virtual void showModeless(QWidget &window) = 0;
};

// Installs the runner; nullptr goes back to the real one. Returns the one it replaces. The
// caller keeps ownership.
WindowRunner *setWindowRunner(WindowRunner *runner);

// A window shown through showModal or show: a list or panel it lays over its own controls (hidden as
// the window comes up) takes the Escape and Enter its own handling leaves, and while it is on view
// the Escape the window's body leaves too; Escape closes the panel alone (a window that ends it by
// its own Close or Cancel takes the panel's QCloseEvent). A panel that waits for its answer takes
// every Escape of its window and stays (OverlayPanel.h).
int showModal(QWidget &window);
// How many windows are being shown modally now: while one is, the main window takes no command.
int modalWindowsOpen();
// Shows a window modelessly; one already on screen comes to the front.
void show(QWidget &window);
// Closes the window (its close handling may refuse); inside its Form_Load, refuses the showing.
void unload(QWidget &window);

// A message box or a window opened over the active window takes the keyboard from it for a
// while. When it closes, that window is activated again (by the window manager, or by showModal)
// and the keyboard is back where it was: in the box or cell the user typed in (a click that
// started the command, refused, gives it back there: Guard.h), or where the command that opened
// the box put it afterwards. A window whose activation gives the keyboard to a
// box of its own asks first whether this activation is such a return, and then leaves it alone:
// a message answered never sends the next keys into another box.
// msgBox and showModal call coverActiveWindow before they open theirs; returnsFromCover answers
// during the window's activation (its WindowActivate), true when something was opened over it
// since the user last pressed a key or clicked in it: a window manager may activate it more than
// once on the way back.
void coverActiveWindow();
bool returnsFromCover(const QWidget &window);

// The windows of a log-in: every window of the program on screen now (a shared or per-showing
// window, or any other shown through show or showModal), but those given (the main window, the
// lock screen), in the order they were last shown.
std::vector<QWidget *> windowsOnScreen(const std::vector<const QWidget *> &besides);

// Closes the windows, each as its own close does: one that asks, asks. False as soon as one stays
// open (its user answered No); the ones closed before it stay closed.
bool closeAsAsked(const std::vector<QWidget *> &windows);

// A window that holds its user's unsaved work, told when it is taken away from him without his
// asking (set aside, below) and when it comes back to him.
class HoldsUnsavedWork
{
public:
    virtual ~HoldsUnsavedWork() = default;
    // The work is kept for its writer, wherever the window goes next: closed, or the program ended.
    virtual void keepUnsavedWork() = 0;
    // The window is its writer's again, with the work in it.
    virtual void unsavedWorkBack() = 0;
};

// Windows taken out of view without ending them: one shown modally goes on waiting (its opener
// does not go on), a modeless one keeps all it holds. Each keeps its unsaved work as it goes.
class SetAside
{
public:
    SetAside() = default;
    SetAside(const SetAside &) = delete;
    SetAside &operator=(const SetAside &) = delete;

    void add(QWidget &window);
    bool empty();
    // The windows still there, in the order they were set aside.
    std::vector<QWidget *> windows();
    // Brings them back as they were, in their order.
    void showAgain();
    // Closes them without asking anyone: a question a window asks on the way is answered as lets
    // it go, and a window that still stays is hidden all the same, so nothing waits on one.
    void closeUnasked();
    // Each closed as its own close does (closeAsAsked); false when one stayed, set aside still.
    bool closeAsAsked();
    // Whether a window is set aside now: its hiding ends nothing.
    static bool isSetAside(const QWidget *window);

private:
    bool close(QWidget &window, bool end);
    static void forget(QWidget *window);

    std::vector<QPointer<QWidget>> m_windows;
};

// The shared instances and the per-showing instances of the program's windows.
class WindowRegistry
{
public:
    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry &) = delete;
    WindowRegistry &operator=(const WindowRegistry &) = delete;
    // Deletes no window (see clear).
    ~WindowRegistry();

    template <class W> W &form()
    {
        std::unique_ptr<QWidget> &slot = m_shared[std::type_index(typeid(W))];
        if (!slot) {
            slot = std::make_unique<W>();
            keepMadeCaption(*slot);
        }
        return static_cast<W &>(*slot);
    }
    template <class W> W &newForm()
    {
        auto window = std::make_unique<W>();
        W &w = *window;
        adopt(std::move(window));
        return w;
    }
    // The shared instance, or nullptr when it was never created.
    QWidget *findShared(std::type_index type) const;
    bool isLoaded(std::type_index type) const;
    void unload(std::type_index type);
    // Deletes every window; at the end of the program and of each test.
    void clear();
    // The shared and per-showing windows, those never shown too.
    std::vector<QWidget *> all() const;

private:
    void adopt(std::unique_ptr<QWidget> window);

    std::unordered_map<std::type_index, std::unique_ptr<QWidget>> m_shared;
    std::vector<QPointer<QWidget>> m_instances;
};

WindowRegistry &windows();

template <class W> W &form() { return windows().form<W>(); }
template <class W> W &newForm() { return windows().newForm<W>(); }
template <class W> bool isLoaded() { return windows().isLoaded(std::type_index(typeid(W))); }
template <class W> void unload() { windows().unload(std::type_index(typeid(W))); }

} // namespace ui
