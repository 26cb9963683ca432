#include "support/WindowSystemInput.h"

#include "platform/ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

namespace windowsystem {

namespace {

QString textOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
            return QString(QChar(key)).toLower();
        return {};
    }
}

// Hands the event to the window as the platform does: spontaneous, on the window.
void deliver(QWindow &window, QEvent &event)
{
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&window, &event);
}

QWindow *windowOf(QWidget &widget)
{
    return widget.window()->windowHandle();
}

void later(std::function<void()> delivery)
{
    QMetaObject::invokeMethod(qApp, std::move(delivery), Qt::QueuedConnection);
}

} // namespace

void moveOver(QWidget &window)
{
    QWindow *w = windowOf(window);
    if (!w)
        return;
    const QPointF at(1, 1);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    move.setTimestamp(ulong(ui::inputNow()));
    deliver(*w, move);
}

void queueKey(QWidget &window, int key, qint64 stamp)
{
    QPointer<QWidget> target = &window;
    later([target, key, stamp] {
        const QPointer<QWindow> w = target ? windowOf(*target) : nullptr;
        if (!w)
            return;
        const QString text = textOf(key);
        // A key the window takes as a shortcut goes no further.
        if (!qt_sendShortcutOverrideEvent(w, ulong(stamp), key, Qt::NoModifier, text)) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            press.setTimestamp(ulong(stamp));
            deliver(*w, press);
        }
        if (!w)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        release.setTimestamp(ulong(stamp));
        deliver(*w, release);
    });
}

// A left click's press and release on the control's window.
void deliverClick(const QPointer<QWidget> &target, QPoint at, qint64 stamp)
{
    const QPointer<QWindow> w = target ? windowOf(*target) : nullptr;
    if (!w)
        return;
    if (at == QPoint(-1, -1))
        at = target->rect().center();
    const QPointF local = target->mapTo(target->window(), QPointF(at));
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(ulong(stamp));
    deliver(*w, press);
    if (!w || !target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(ulong(stamp));
    deliver(*w, release);
}

void queueClick(QWidget &control, qint64 stamp, QPoint at)
{
    QPointer<QWidget> target = &control;
    later([target, at, stamp] { deliverClick(target, at, stamp); });
}

void click(QWidget &control, QPoint at)
{
    deliverClick(&control, at, ui::inputNow());
}

ActivationElsewhere::ActivationElsewhere()
    : m_holder(new QWidget(nullptr, Qt::Window))
{
    m_holder->resize(120, 60);
    m_holder->show();
    m_holder->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(m_holder.data()));
}

ActivationElsewhere::~ActivationElsewhere()
{
    delete m_holder.data();
}

BoxesTakeTheKeyboard::BoxesTakeTheKeyboard()
    : m_previous(ui::setMessageService(this))
{
}

BoxesTakeTheKeyboard::~BoxesTakeTheKeyboard()
{
    ui::setMessageService(m_previous);
    delete m_between.data();
}

ui::Answer BoxesTakeTheKeyboard::show(QWidget *parent, const ui::Message &message)
{
    ++shown;
    // The window the box is shown over, if it is not what held the activation meanwhile.
    const QPointer<QWidget> under = parent ? parent->window() : nullptr;
    delete m_between.data();
    // A window of its own, modal as a box is: the window it is shown over loses the activation.
    const auto active = [] {
        auto *window = new QWidget(nullptr, Qt::Window);
        window->setWindowModality(Qt::ApplicationModal);
        window->resize(200, 80);
        window->show();
        window->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(window));
        return window;
    };
    const QPointer<QWidget> box = active();
    const ui::Answer answer = m_previous->show(under, message);
    delete box.data();
    // On the way back the window is activated more than once: the toolkit hands the activation to
    // the window under the box, the display takes the focus away for a moment, and the window
    // manager gives it back later (activateAgain).
    if (under && under->isVisible())
        static_cast<void>(activateAgain(*under));
    m_between = active();
    return answer;
}

bool activateAgain(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace windowsystem
