#include "platform/ui/Windows.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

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
        if (event->type() == QEvent::Hide && !event->spontaneous())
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

// Enter presses a button of its own only where the window names it the default (setDefault), or
// where the button has the keyboard. Qt makes every push button of a dialog auto-default: the first
// one in the focus chain would become the default as the dialog shows, and any one the keyboard
// passed over the default afterwards, so an Enter meant for a box or a list would press whichever
// that was.
void keepDefaultsNamed(QWidget &window)
{
    static const bool watching = [] {
        qApp->installEventFilter(new EnterPressesTheFocusedButton);
        return true;
    }();
    static_cast<void>(watching);
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (!button->isDefault())
            button->setAutoDefault(false);
}

// Runs Form_Load when the window comes on screen from unloaded. False when it refused.
bool load(QWidget &window)
{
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

// The windows something was opened over, until their next activation, and the windows whose
// current activation is the return from it. An activation is told to the application's filters
// before the window sees it: the filter below sorts it first.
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
        if (window && !contains(m_covered, window))
            m_covered.emplace_back(window);
    }
    bool returning(const QWidget &window) const { return contains(m_returning, &window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow())
            return false;
        const bool covered = contains(m_covered, window);
        std::erase_if(m_covered, [window](const QPointer<QWidget> &w) { return !w || w == window; });
        std::erase_if(m_returning, [window](const QPointer<QWidget> &w) { return !w || w == window; });
        if (covered)
            m_returning.emplace_back(window);
        return false;
    }

private:
    static bool contains(const std::vector<QPointer<QWidget>> &list, const QWidget *window)
    {
        return std::any_of(list.begin(), list.end(), [window](const QPointer<QWidget> &w) { return w == window; });
    }

    std::vector<QPointer<QWidget>> m_covered;
    std::vector<QPointer<QWidget>> m_returning;
};

} // namespace

void coverActiveWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        CoverWatcher::instance().cover(active);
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
    if (!load(window))
        return QDialog::Rejected;
    keepDefaultsNamed(window);
    struct Depth
    {
        Depth() { ++modalDepth; }
        ~Depth() { --modalDepth; }
    } depth;
    // The window the user worked in before takes the keyboard back when this one closes: a
    // platform gives it back only where a window manager does, and an activation of the closed
    // window still on its way would leave the keys going to a hidden window. (Another window the
    // closed one opened keeps the keyboard.)
    const QPointer<QWidget> before = QApplication::activeWindow();
    coverActiveWindow();
    const int result = runner().runModal(window);
    if (before && before != &window && before->isVisible() && !window.isVisible()) {
        const QWidget *now = QApplication::activeWindow();
        if (!now || now == before || now == &window || !now->isVisible())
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
    if (!load(window))
        return;
    keepDefaultsNamed(window);
    runner().showModeless(window);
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
}

void WindowRegistry::adopt(std::unique_ptr<QWidget> window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    std::erase_if(m_instances, [](const QPointer<QWidget> &w) { return w.isNull(); });
    m_instances.emplace_back(window.release());
}

WindowRegistry &windows()
{
    static WindowRegistry registry;
    return registry;
}

} // namespace ui
