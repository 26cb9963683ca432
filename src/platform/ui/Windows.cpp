#include "platform/ui/Windows.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/TypedTextDelegate.h"
#include "platform/ui/WindowCaption.h"
#include "platform/ui/WindowLayout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QTabBar>
#include <QWindow>
#include <algorithm>
#include <typeinfo>
#include <unordered_set>

namespace ui {

namespace {

std::unordered_set<const Form *> &wholeForms()
{
    static std::unordered_set<const Form *> forms;
    return forms;
}

} // namespace

Form::Form()
{
    wholeForms().insert(this);
}

Form::Form(const Form &)
    : Form()
{
}

Form::~Form()
{
    wholeForms().erase(this);
}

std::vector<const Form *> Form::formsAround(const QWidget &widget)
{
    std::vector<const Form *> forms;
    for (const QWidget *w = &widget; w; w = w->parentWidget()) {
        if (const auto *form = dynamic_cast<const Form *>(w))
            forms.push_back(form);
    }
    return forms;
}

bool Form::formIsWhole(const Form *form)
{
    return wholeForms().count(form) > 0;
}

} // namespace ui

namespace ui {

namespace {

// Ends a modal window's loop when the window hides: closed, accepted, rejected or hidden by
// code. A spontaneous hide (the window minimised) does not end it.
class HideWatcher final : public QObject
{
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous()
            && !SetAside::isSetAside(static_cast<QWidget *>(watched)))
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

class EventLoopRunner final : public WindowRunner
{
public:
    int runModal(QWidget &window) override
    {
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            return dialog->exec();
        QPointer<QWidget> alive(&window);
        QEventLoop loop;
        HideWatcher watcher(loop);
        window.installEventFilter(&watcher);
        QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        if (window.isVisible())
            loop.exec();
        if (alive) {
            alive->removeEventFilter(&watcher);
            alive->setWindowModality(Qt::NonModal);
        }
        return QDialog::Rejected;
    }

    void showModeless(QWidget &window) override
    {
        // A window shown while a modal one waits belongs to it, as a window it opened: it takes
        // keys and clicks, where it would otherwise stand blocked behind the modal window.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == &window)
            modal = nullptr;
        // (A window of the program's own parent keeps the one Qt gave it.)
        if (modal || !window.parentWidget()) {
            window.winId();
            if (QWindow *handle = window.windowHandle())
                handle->setTransientParent(modal ? modal->window()->windowHandle() : nullptr);
        }
        window.show();
        window.raise();
        window.activateWindow();
    }
};

WindowRunner *installedRunner = nullptr;

WindowRunner &runner()
{
    static EventLoopRunner real;
    return installedRunner ? *installedRunner : real;
}

// Windows inside their Form_Load, and those among them that refused the showing.
std::vector<QWidget *> loading;
std::vector<QWidget *> refused;

// Enter on a button that has the keyboard presses that button, as Space does; the button the
// window names its default is pressed by its own Enter handling. A command of the button's window
// that runs takes no key of the user's (Guard.h): the key is left to the frame that drops it, and
// so are the repeats of a key held down.
class EnterPressesTheFocusedButton final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!button || key->isAutoRepeat() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) || button->autoDefault() || button->isDefault()
            || !button->isEnabled() || commandRuns(*button))
            return false;
        button->click();
        return true;
    }
};

// A button's access key is pressed on the page it shows on, even where a tab's caption has the
// same letter ("&Save" on a page of "&Search Entry"): Qt hands a key two controls share to each in
// turn, so the tab would switch the page, or the button only take the keyboard, and nothing be
// pressed. A key two buttons on view share is left to Qt; a tab's key no button on view has
// switches to its page.
class ButtonsBeforeTabs final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        const auto *shortcut = static_cast<const QShortcutEvent *>(event);
        auto *receiver = qobject_cast<QWidget *>(watched);
        const bool tab = qobject_cast<QTabBar *>(watched) != nullptr;
        if (!receiver || (!tab && !(shortcut->isAmbiguous() && qobject_cast<QAbstractButton *>(watched))))
            return false;
        QWidget *window = receiver->window();
        QAbstractButton *onView = nullptr;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->window() != window || !button->isVisible()
                || QKeySequence::mnemonic(button->text()) != shortcut->key())
                continue;
            if (onView)
                return false;
            onView = button;
        }
        if (!onView)
            return false;
        if (onView == watched) {
            // Its own key, as though no tab had it.
            QShortcutEvent own(shortcut->key(), shortcut->shortcutId(), false);
            QCoreApplication::sendEvent(onView, &own);
            return true;
        }
        if (commandRuns(*onView))
            return false;
        if (onView->isEnabled())
            onView->animateClick();
        return true;
    }
};

// A list or panel a window lays over its own controls, shown on demand, takes the Escape and the
// Enter its own handling leaves: Escape closes it alone and Enter ends there. Left to the window,
// a dialog's Escape would close the whole window (and whatever was typed in it) and its Enter
// would press the window's default button. A window's own Escape and Enter stay where the
// keyboard is in its body.
// The body is what shows as the window comes up (markBody); a panel is a frame hidden then, lying
// over another control of its parent. Windows the frame did not show, and their boxes, are left as
// they are.
const char *const BodyProperty = "uiWindowBody";

bool holdsControl(const QWidget &w)
{
    if (w.focusPolicy() != Qt::NoFocus)
        return true;
    const QList<QWidget *> inside = w.findChildren<QWidget *>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget *c) { return c->focusPolicy() != Qt::NoFocus; });
}

bool laidOver(const QWidget &w)
{
    const QVariant body = w.property(BodyProperty);
    if (!qobject_cast<const QFrame *>(&w) || w.isWindow() || !body.isValid() || body.toBool())
        return false;
    const QWidget *parent = w.parentWidget();
    if (!parent)
        return false;
    for (QObject *child : parent->children()) {
        auto *sibling = qobject_cast<QWidget *>(child);
        if (sibling && sibling != &w && !sibling->isWindow() && !sibling->isHidden()
            && sibling->geometry().intersects(w.geometry()) && holdsControl(*sibling))
            return true;
    }
    return false;
}

const char *const IgnoresEscapeProperty = "uiPanelIgnoresEscape";

// The panel on view over the window's body that Escape closes (the one made last), or nullptr.
QWidget *panelOnView(QWidget &window)
{
    QWidget *shown = nullptr;
    for (QWidget *w : window.findChildren<QWidget *>())
        if (!w->isWindow() && w->isVisible() && laidOver(*w))
            shown = w;
    return shown;
}

// Whether a panel that waits for its answer lies over the window on view.
bool answerAwaited(QWidget &window)
{
    const QList<QWidget *> inside = window.findChildren<QWidget *>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget *w) {
        return !w->isWindow() && w->isVisible() && w->property(IgnoresEscapeProperty).toBool();
    });
}

class PanelsTakeTheirKeys final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        QWidget *window = receiver->window();
        const auto *key = static_cast<const QKeyEvent *>(event);
        const int k = key->key();
        if (!window->property(BodyProperty).isValid() || (key->modifiers() & ~Qt::KeypadModifier)
            || (k != Qt::Key_Escape && k != Qt::Key_Return && k != Qt::Key_Enter))
            return false;
        // A panel that waits for its answer takes Escape from wherever it is pressed, before
        // any control of the window.
        if (k == Qt::Key_Escape && receiver == QApplication::focusWidget() && answerAwaited(*window))
            return true;
        if (receiver != window)
            return false;
        QWidget *panel = nullptr;
        for (QWidget *w = QApplication::focusWidget(); w && w != window; w = w->parentWidget()) {
            if (w->isWindow())
                return false;
            // A frame out of view (one that only keeps boxes) is no panel the keys are in.
            if (w->isVisible() && laidOver(*w))
                panel = w;
        }
        // The window's body leaves an Escape while a panel is on view: the panel's.
        if (!panel && k == Qt::Key_Escape)
            panel = panelOnView(*window);
        if (!panel)
            return false;
        // Closed, not hidden: a window that ends the panel by a road of its own (its Close or
        // Cancel) takes the panel's close.
        if (k == Qt::Key_Escape && !key->isAutoRepeat())
            panel->close();
        return true;
    }
};

} // namespace

void ignoresEscape(QWidget &panel)
{
    panel.setProperty(IgnoresEscapeProperty, true);
}

namespace {

void markBody(QWidget &window)
{
    static const bool watching = [] {
        qApp->installEventFilter(new PanelsTakeTheirKeys);
        return true;
    }();
    static_cast<void>(watching);
    window.setProperty(BodyProperty, true);
    for (QWidget *w : window.findChildren<QWidget *>())
        if (!w->isWindow())
            w->setProperty(BodyProperty, !w->isHidden());
}

// Enter presses a button of its own only where the window names it the default (setDefault), or
// where the button has the keyboard. Qt makes every push button of a dialog auto-default: the first
// one in the focus chain would become the default as the dialog shows, and any one the keyboard
// passed over the default afterwards, so an Enter meant for a box or a list would press whichever
// that was. A button's access key presses it before a tab of the same letter (ButtonsBeforeTabs).
void keepDefaultsNamed(QWidget &window)
{
    static const bool watching = [] {
        qApp->installEventFilter(new EnterPressesTheFocusedButton);
        return true;
    }();
    static_cast<void>(watching);
    static const bool buttonsFirst = [] {
        qApp->installEventFilter(new ButtonsBeforeTabs);
        return true;
    }();
    static_cast<void>(buttonsFirst);
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (!button->isDefault())
            button->setAutoDefault(false);
}

// A window opens inside the room its screen leaves it, its frame counted: one made larger (its
// design was for a larger screen) comes down to the room as far as its controls let it. Before its
// Form_Load, which lays out its lists by its size, and after, for a window that sizes itself there:
// its size is decided before its lists' columns are fitted to it, so that every opening fits them
// to the same room.
void fitOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen || window.isVisible())
        return;
    // The controls it shows now, not those it showed when last laid out.
    if (QLayout *layout = window.layout())
        layout->activate();
    const QSize room = screen->availableGeometry().size() - frameOf(window);
    const QSize wanted = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    if (wanted.width() <= room.width() && wanted.height() <= room.height())
        return;
    // A maximised window keeps its state: the size is the one it comes back to where the
    // platform does not maximise it.
    const Qt::WindowStates state = window.windowState();
    window.resize(wanted.boundedTo(room));
    if (window.windowState() != state)
        window.setWindowState(state);
}

// The windows shown through show and showModal, the last shown last.
std::vector<QPointer<QWidget>> shownWindows;
// The windows set aside now.
std::vector<QPointer<QWidget>> asideWindows;

void noteShown(QWidget &window)
{
    std::erase_if(shownWindows, [&window](const QPointer<QWidget> &w) { return w.isNull() || w == &window; });
    shownWindows.emplace_back(&window);
}

// Runs Form_Load when the window comes on screen from unloaded. False when it refused.
// The window's lists show their cells as typed: a list that draws with the toolkit's plain
// delegate draws with the typed-text one instead (a grid's own delegate already derives from it).
void showListsAsTyped(QWidget &window)
{
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        const QAbstractItemDelegate *delegate = view->itemDelegate();
        if (delegate && typeid(*delegate) == typeid(QStyledItemDelegate))
            view->setItemDelegate(new TypedTextDelegate(view));
    }
}

bool load(QWidget &window)
{
    showListsAsTyped(window);
    auto *form = dynamic_cast<Form *>(&window);
    if (!form || window.isVisible())
        return true;
    loading.push_back(&window);
    struct Scope
    {
        QWidget *window;
        ~Scope()
        {
            loading.erase(std::find(loading.begin(), loading.end(), window));
        }
    } scope{&window};
    form->Form_Load();
    const auto it = std::find(refused.begin(), refused.end(), &window);
    if (it == refused.end())
        return true;
    refused.erase(it);
    return false;
}

bool isOfType(const QWidget *window, std::type_index type)
{
    return window && std::type_index(typeid(*window)) == type;
}

} // namespace

namespace {

// The windows something was opened over, until the user's next key or click in them. A window
// manager may hand the activation back more than once as a box closes (the toolkit activates
// the window under it, the display takes the focus away for a moment, the manager gives it
// back), and a window's activation tells nothing of which of these it is: every activation until
// the user works in the window again is the return from what covered it. Input is told to the
// application's filters before any widget sees it.
class CoverWatcher final : public QObject
{
public:
    static CoverWatcher &instance()
    {
        static CoverWatcher *const watcher = [] {
            auto *w = new CoverWatcher;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }

    void cover(QWidget *window)
    {
        if (window && !contains(window))
            m_covered.emplace_back(window);
    }
    bool returning(const QWidget &window) const { return contains(&window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (m_covered.empty() || !event->spontaneous()
            || (type != QEvent::KeyPress && type != QEvent::MouseButtonPress))
            return false;
        // The input's first receiver: the window's handle, the widget with the keyboard or the
        // one clicked. (A key left unhandled goes on to the widget's parents: the box its Enter
        // opened has covered the window since.)
        const QWidget *window = nullptr;
        if (auto *handle = qobject_cast<QWindow *>(watched)) {
            for (const QPointer<QWidget> &w : m_covered)
                if (w && w->windowHandle() == handle)
                    window = w;
        } else if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const auto stamp = static_cast<const QInputEvent *>(event)->timestamp();
            const bool passedOn = type == QEvent::MouseButtonPress && event == m_press && stamp == m_pressStamp;
            if (type == QEvent::MouseButtonPress) {
                m_press = event;
                m_pressStamp = stamp;
            }
            if (type == QEvent::MouseButtonPress ? !passedOn : widget == QApplication::focusWidget())
                window = widget->window();
        }
        if (window)
            std::erase_if(m_covered, [window](const QPointer<QWidget> &w) { return !w || w == window; });
        return false;
    }

private:
    bool contains(const QWidget *window) const
    {
        return std::any_of(m_covered.begin(), m_covered.end(), [window](const QPointer<QWidget> &w) { return w == window; });
    }

    std::vector<QPointer<QWidget>> m_covered;
    const QEvent *m_press = nullptr;   // the click last seen, to know it again on its way up
    quint64 m_pressStamp = 0;
};

} // namespace

void coverActiveWindow()
{
    // Between two activations (the display's focus on its way to the window) no window is
    // active: the modal window the user works in is the one covered.
    if (QWidget *active = QApplication::activeWindow())
        CoverWatcher::instance().cover(active);
    else if (QWidget *modal = QApplication::activeModalWidget())
        CoverWatcher::instance().cover(modal);
}

bool returnsFromCover(const QWidget &window)
{
    return CoverWatcher::instance().returning(window);
}

WindowRunner *setWindowRunner(WindowRunner *newRunner)
{
    WindowRunner *previous = installedRunner;
    installedRunner = newRunner;
    return previous;
}

namespace {
int modalDepth = 0;
}

int modalWindowsOpen()
{
    return modalDepth;
}

int showModal(QWidget &window)
{
    prepareLayout(window);
    fitOnScreen(window);
    if (!load(window))
        return QDialog::Rejected;
    carryCaption(window);
    giveAccessKeysTheirBoxes(window);
    measureAfresh(window);
    fitOnScreen(window);
    keepDefaultsNamed(window);
    markBody(window);
    struct Depth
    {
        Depth() { ++modalDepth; }
        ~Depth() { --modalDepth; }
    } depth;
    noteShown(window);
    // The window the user worked in before takes the keyboard back when this one closes: a
    // platform gives it back only where a window manager does, and an activation of the closed
    // window still on its way would leave the keys going to a hidden window. (Another window the
    // closed one opened keeps the keyboard.) A window made for one showing deletes itself as it
    // closes (a preview closed by Escape) and may be gone when its wait ends: it is asked about
    // through a guard only.
    const QPointer<QWidget> before = QApplication::activeWindow();
    const QPointer<QWidget> shown(&window);
    coverActiveWindow();
    settleWhenShown(window);
    const int result = runner().runModal(window);
    if (before && before != shown && before->isVisible() && (!shown || !shown->isVisible())) {
        const QWidget *now = QApplication::activeWindow();
        if (!now || now == before || (shown && now == shown) || !now->isVisible())
            before->activateWindow();
    }
    return result;
}

void show(QWidget &window)
{
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
        return;
    }
    prepareLayout(window);
    fitOnScreen(window);
    if (load(window)) {
        noteShown(window);
        carryCaption(window);
        giveAccessKeysTheirBoxes(window);
        measureAfresh(window);
        fitOnScreen(window);
        keepDefaultsNamed(window);
        markBody(window);
        settleWhenShown(window);
        runner().showModeless(window);
    }
}

std::vector<QWidget *> windowsOnScreen(const std::vector<const QWidget *> &besides)
{
    std::vector<QWidget *> found;
    const auto take = [&](QWidget *w) {
        if (w && w->isWindow() && w->isVisible() && std::find(besides.begin(), besides.end(), w) == besides.end()
            && std::find(found.begin(), found.end(), w) == found.end())
            found.push_back(w);
    };
    for (const QPointer<QWidget> &w : shownWindows)
        take(w.data());
    for (QWidget *w : windows().all())
        take(w);
    // And any other window or dialog of the program (a message box waiting for its answer), but
    // no tool window, tip or menu.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (const Qt::WindowType type = w->windowType(); type == Qt::Window || type == Qt::Dialog)
            take(w);
    return found;
}

bool closeAsAsked(const std::vector<QWidget *> &list)
{
    // The last shown first: a window another one opened goes before its opener.
    std::vector<QPointer<QWidget>> open(list.rbegin(), list.rend());
    for (const QPointer<QWidget> &w : open) {
        if (!w)
            continue;
        w->close();
        if (w && w->isVisible())
            return false;
    }
    return true;
}

namespace {

// While windows close with nobody to ask: each question is answered as lets its window go (Yes
// where the box has it), and noted in the diagnostic log.
class NobodyToAsk final : public MessageService
{
public:
    NobodyToAsk() : m_previous(setMessageService(this)) {}
    ~NobodyToAsk() override { setMessageService(m_previous); }
    NobodyToAsk(const NobodyToAsk &) = delete;
    NobodyToAsk &operator=(const NobodyToAsk &) = delete;

    Answer show(QWidget *, const Message &message) override
    {
        const std::vector<Answer> offered = message.answers();
        const Answer answer = std::find(offered.begin(), offered.end(), Answer::Yes) != offered.end()
                                  ? Answer::Yes
                                  : message.escapeAnswer();
        errors::logLine(QStringLiteral("A window closed with nobody to ask said \"%1\"; answered %2.")
                            .arg(message.text, answer == Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("as Escape does")));
        return answer;
    }

private:
    MessageService *m_previous;
};

} // namespace

void SetAside::add(QWidget &window)
{
    if (std::find(m_windows.begin(), m_windows.end(), &window) != m_windows.end())
        return;
    m_windows.emplace_back(&window);
    asideWindows.emplace_back(&window);
    if (auto *holder = dynamic_cast<HoldsUnsavedWork *>(&window))
        holder->keepUnsavedWork();
    // The widget's own hiding: a dialog's hiding would end the loop its opener waits in.
    window.QWidget::setVisible(false);
}

bool SetAside::empty()
{
    return windows().empty();
}

std::vector<QWidget *> SetAside::windows()
{
    std::erase_if(m_windows, [](const QPointer<QWidget> &w) { return w.isNull(); });
    std::vector<QWidget *> list;
    for (const QPointer<QWidget> &w : m_windows)
        list.push_back(w.data());
    return list;
}

void SetAside::showAgain()
{
    for (QWidget *w : windows()) {
        forget(w);
        w->show();
        if (auto *holder = dynamic_cast<HoldsUnsavedWork *>(w))
            holder->unsavedWorkBack();
    }
    m_windows.clear();
    if (!shownWindows.empty())
        if (QWidget *last = shownWindows.back(); last && last->isVisible()) {
            last->raise();
            last->activateWindow();
        }
}

void SetAside::closeUnasked()
{
    const NobodyToAsk nobody;
    const std::vector<QWidget *> list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        close(**it, true);
    m_windows.clear();
}

bool SetAside::closeAsAsked()
{
    const std::vector<QWidget *> list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QWidget *w = *it;
        if (!close(*w, false))
            return false;
        std::erase_if(m_windows, [w](const QPointer<QWidget> &p) { return p == w; });
    }
    return true;
}

// A window set aside closes as one on screen does (a hidden dialog would take its close without
// ending the loop its opener waits in): it is shown again where nobody sees it and closed. One
// that stays open is ended all the same when `end`, else set aside again.
bool SetAside::close(QWidget &window, bool end)
{
    const QPointer<QWidget> alive(&window);
    forget(&window);
    window.setAttribute(Qt::WA_DontShowOnScreen, true);
    window.QWidget::setVisible(true);
    window.close();
    if (alive && window.isVisible() && end) {
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            dialog->done(QDialog::Rejected);
        if (alive && window.isVisible())
            window.hide();
    }
    if (!alive)
        return true;
    const bool closed = !window.isVisible();
    if (!closed) {
        asideWindows.emplace_back(&window);
        window.QWidget::setVisible(false);
    }
    window.setAttribute(Qt::WA_DontShowOnScreen, false);
    return closed;
}

bool SetAside::isSetAside(const QWidget *window)
{
    return window && std::any_of(asideWindows.begin(), asideWindows.end(),
                                 [window](const QPointer<QWidget> &w) { return w.data() == window; });
}

void SetAside::forget(QWidget *window)
{
    std::erase_if(asideWindows, [window](const QPointer<QWidget> &w) { return w.isNull() || w.data() == window; });
}

void unload(QWidget &window)
{
    if (std::find(loading.begin(), loading.end(), &window) != loading.end()) {
        refused.push_back(&window);
        return;
    }
    if (window.isVisible())
        window.close();
}

// The registry of the program is a static object: it is destroyed as the process ends, after
// main, or inside exit() when the window system ends the program because its display went away.
// Then no widget may be touched: main clears the registry while the application object and the
// display are there, and whatever is left now is left to the process's end.
WindowRegistry::~WindowRegistry()
{
    for (auto &entry : m_shared)
        static_cast<void>(entry.second.release());
    m_instances.clear();
}

QWidget *WindowRegistry::findShared(std::type_index type) const
{
    const auto it = m_shared.find(type);
    return it == m_shared.end() ? nullptr : it->second.get();
}

bool WindowRegistry::isLoaded(std::type_index type) const
{
    if (const QWidget *shared = findShared(type); shared && shared->isVisible())
        return true;
    return std::any_of(m_instances.begin(), m_instances.end(),
                       [type](const QPointer<QWidget> &w) { return isOfType(w, type) && w->isVisible(); });
}

void WindowRegistry::unload(std::type_index type)
{
    if (QWidget *shared = findShared(type))
        ui::unload(*shared);
    // Closing a per-showing window deletes it, so walk a copy.
    const std::vector<QPointer<QWidget>> instances = m_instances;
    for (const QPointer<QWidget> &w : instances)
        if (isOfType(w, type))
            ui::unload(*w);
}

void WindowRegistry::clear()
{
    std::vector<QPointer<QWidget>> instances;
    instances.swap(m_instances);
    // Per-showing windows delete themselves when they close; the ones still open go now.
    for (const QPointer<QWidget> &w : instances) {
        const std::unique_ptr<QWidget> owned(w.data());
    }
    m_shared.clear();
    loading.clear();
    refused.clear();
    shownWindows.clear();
    asideWindows.clear();
}

std::vector<QWidget *> WindowRegistry::all() const
{
    std::vector<QWidget *> list;
    for (const auto &entry : m_shared)
        if (entry.second)
            list.push_back(entry.second.get());
    for (const QPointer<QWidget> &w : m_instances)
        if (w)
            list.push_back(w.data());
    return list;
}

void WindowRegistry::adopt(std::unique_ptr<QWidget> window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    keepMadeCaption(*window);
    std::erase_if(m_instances, [](const QPointer<QWidget> &w) { return w.isNull(); });
    m_instances.emplace_back(window.release());
}

WindowRegistry &windows()
{
    static WindowRegistry registry;
    return registry;
}

} // namespace ui
