/*
 * Paces the retries of a statement that finds the database busy. A count of 0 starts the clock
 * that later tries are measured against, so it must come first. On the GUI thread the override
 * cursor is set once per wait, and finish() restores it exactly once.
 */
#include "platform/db/BusyWait.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

namespace db {

bool BusyWait::tick(int count)
{
    if (count == 0)
        m_started.start();
    if (m_started.elapsed() >= m_timeoutMs)
        return false;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const bool onScreen = app && QThread::currentThread() == app->thread();
    if (onScreen && !m_cursor) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
    if (onScreen)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // Short steps at first, so a lock held for a moment costs a moment.
    QThread::msleep(count < 10 ? 2 : 20);
    return true;
}

void BusyWait::finish()
{
    if (m_cursor) {
        QGuiApplication::restoreOverrideCursor();
        m_cursor = false;
    }
}

} // namespace db
