/*
 * Measures idle time as the difference between the clock's present reading and its reading at the
 * last user input. An application-wide event filter moves that stored reading forward; nothing
 * runs on a timer, so a caller has to ask for the idle time.
 */
#include "shell/IdleWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <memory>

IdleWatch::IdleWatch(QObject *parent)
    : QObject(parent)
{
    // Copies of the clock function share this one timer.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_clock = [started] { return started->elapsed(); };
    restart();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

IdleWatch::~IdleWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void IdleWatch::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Readings of two clocks cannot be compared, so the old one must not stay in m_lastInput.
    restart();
}

void IdleWatch::restart()
{
    m_lastInput = m_clock();
}

qint64 IdleWatch::idleMilliseconds() const
{
    return m_clock() - m_lastInput;
}

bool IdleWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
        // Only input from the user counts, not events the program sends itself.
        if (event->spontaneous())
            restart();
        break;
    default:
        break;
    }
    // The base filter returns false, which lets the event travel on.
    return QObject::eventFilter(watched, event);
}
