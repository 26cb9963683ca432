#pragma once
#include <QString>
#include <functional>

namespace errors {

// A read the program makes by itself on a timer (a count that shows a button, a notice): nobody
// asked for it, so a failure of it is shown to nobody and loses nothing of the user's, and the
// diagnostic log says it once instead of at every tick.
//
// A lost connection is the session's, whichever read meets it: the first read that fails on it
// logs one line naming itself, the others say nothing while it lasts, and the first read that
// finishes afterwards logs one line that the connection is back. A server connection opens
// again at the next statement once the server answers (db::Connection), so the next tick after
// its return reads again by itself.
// Any other failure of a read (a missing procedure, a bad row) is logged once when that read
// starts failing and once when it reads again.
class BackgroundRead
{
public:
    // `name` says which read this is, as a sentence's subject: "The worklist's count of pending
    // ward requests".
    explicit BackgroundRead(QString name);

    // Runs the read; true when it finished. A failure is logged as said above, never thrown
    // and never shown; failure() then holds what the user would have read of it.
    bool run(const std::function<void()> &read);
    const QString &failure() const { return m_failure; }

    // Forgets this read's own failure (a window's new opening).
    void reset();

private:
    QString m_name;
    QString m_failure;
    bool m_failing = false;     // failing of its own, not for the lost connection
};

// Forgets a lost connection seen by the background reads (a test's new session).
void forgetLostConnection();

} // namespace errors
