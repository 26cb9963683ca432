#pragma once
#include <QtGlobal>
#include <functional>

namespace components {

// Slows a guessing attack at one workstation's log-in: after three failed attempts in a row,
// each further failure makes the next attempt wait one second more, at most ten seconds. A
// successful log-in starts the count again.
class LogInThrottle
{
public:
    // Milliseconds of a steady clock. Tests install their own; nullptr goes back to the real
    // one. Returns the one it replaces. Every throttle reads the installed clock.
    using Clock = std::function<qint64()>;
    static Clock setClock(Clock clock);

    // Milliseconds until the next attempt may be checked; 0 when it may be now.
    qint64 remaining() const;
    // Records a failure; returns the milliseconds the next attempt waits.
    qint64 failed();
    void succeeded();
    int failuresInARow() const { return m_failures; }

    static constexpr int FreeAttempts = 3;
    static constexpr qint64 StepMs = 1000;
    static constexpr qint64 MaxWaitMs = 10 * StepMs;

private:
    int m_failures = 0;
    qint64 m_notBefore = 0;
};

} // namespace components
