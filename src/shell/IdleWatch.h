#pragma once
#include <QObject>
#include <functional>

// How long the user has left the program alone: the time since the last key, mouse or touch
// input that reached any of the program's windows. Installed on the application, it sees that
// input before any window does and lets it through unchanged.
class IdleWatch : public QObject
{
public:
    // Milliseconds from any fixed start; must never run backwards.
    using Clock = std::function<qint64()>;

    explicit IdleWatch(QObject *parent = nullptr);
    ~IdleWatch() override;

    // The clock the watch reads (tests give it one they move themselves). Restarts the count.
    void setClock(Clock clock);
    // Counts from now, as if the user had just given input (a log-in just typed).
    void restart();
    qint64 idleMilliseconds() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Clock m_clock;
    qint64 m_lastInput = 0;
};
