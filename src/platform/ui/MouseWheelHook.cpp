#include "platform/ui/MouseWheelHook.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace modMouseWheelHook {

namespace {

constexpr char HookName[] = "modMouseWheelHook.hook";

// Watches the application's wheel events and takes those aimed at the hooked window or a
// control in it; it lives as the window's child, so it goes with the window.
class WheelHookFilter : public QObject
{
public:
    WheelHookFilter(QWidget &window, WheelHandler handler)
        : QObject(&window)
        , m_window(&window)
        , m_handler(std::move(handler))
    {
        setObjectName(QLatin1String(HookName));
        qApp->installEventFilter(this);
    }
    ~WheelHookFilter() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }
    void setHandler(WheelHandler handler) { m_handler = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !m_window || !m_handler)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
            return false;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint at = wheel->globalPosition().toPoint();
        m_handler(int(wheel->buttons()), wheel->angleDelta().y(), at.x(), at.y());
        return true;
    }

private:
    QPointer<QWidget> m_window;
    WheelHandler m_handler;
};

WheelHookFilter *hookOf(const QWidget &window)
{
    // Only this file makes an object of that name.
    return static_cast<WheelHookFilter *>(
        window.findChild<QObject *>(QLatin1String(HookName), Qt::FindDirectChildrenOnly));
}

} // namespace

void HookMouseWheel(QWidget &window, WheelHandler handler)
{
    if (WheelHookFilter *hook = hookOf(window))
        hook->setHandler(std::move(handler));
    else
        new WheelHookFilter(window, std::move(handler));
}

void UnhookMouseWheel(QWidget &window)
{
    delete hookOf(window);
}

bool IsMouseWheelHooked(const QWidget &window)
{
    return hookOf(window) != nullptr;
}

} // namespace modMouseWheelHook
