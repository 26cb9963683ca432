/*
 * Counts failed log-ins in a row and sets the time before which the next one has to wait, on a
 * replaceable clock that all throttles share.
 */
#include "platform/components/LogInThrottle.h"

#include <QElapsedTimer>
#include <algorithm>

namespace components {

namespace {

qint64 steadyNow()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

LogInThrottle::Clock &installedClock()
{
    static LogInThrottle::Clock clock;
    return clock;
}

qint64 now()
{
    return installedClock() ? installedClock()() : steadyNow();
}

} // namespace

LogInThrottle::Clock LogInThrottle::setClock(Clock clock)
{
    Clock previous = std::move(installedClock());
    installedClock() = std::move(clock);
    return previous;
}

qint64 LogInThrottle::remaining() const
{
    return std::max<qint64>(0, m_notBefore - now());
}

qint64 LogInThrottle::failed()
{
    ++m_failures;
    // The fourth failure gives (4 - 3) * 1000 = 1000 ms; the first three clamp to 0, and the
    // thirteenth and later ones to 10000.
    const qint64 wait = std::clamp<qint64>(qint64(m_failures - FreeAttempts) * StepMs, 0, MaxWaitMs);
    m_notBefore = now() + wait;
    return wait;
}

void LogInThrottle::succeeded()
{
    m_failures = 0;
    m_notBefore = 0;
}

} // namespace components
