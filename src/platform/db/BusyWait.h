#pragma once
#include <QElapsedTimer>

namespace db {

// The wait for a database another workstation is writing: the window keeps painting and shows
// a busy cursor meanwhile, and after `timeoutMs` the wait ends and the statement fails as busy.
// Only repaints and timers run during the wait, never the user's input.
class BusyWait
{
public:
    explicit BusyWait(int timeoutMs) : m_timeoutMs(timeoutMs) {}
    ~BusyWait() { finish(); }
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;

    // Called for every try that found the database busy (0 for the first of a statement);
    // false when the caller should give up.
    bool tick(int count);
    void setTimeout(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // The statement is done, waited or not.
    void finish();

private:
    int m_timeoutMs;
    QElapsedTimer m_started;
    bool m_cursor = false;
};

} // namespace db
