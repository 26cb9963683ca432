#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

// A mail server for tests: one SMTP conversation at a time on a loopback port of its own, on a
// thread of its own (the sender blocks while it talks). It speaks EHLO, AUTH PLAIN, MAIL, RCPT,
// DATA and QUIT, keeps what it received, and can be told to refuse the log-in, a recipient or
// the message, or to hang up after its greeting. Started by its constructor, stopped by its
// destructor.
class SmtpSink
{
public:
    enum class Refuse { Nothing, Login, Recipient, Message, HangUp };

    SmtpSink();
    ~SmtpSink();
    SmtpSink(const SmtpSink &) = delete;
    SmtpSink &operator=(const SmtpSink &) = delete;

    quint16 port() const { return m_port; }
    void refuse(Refuse what, const QString &recipient = {});

    struct Received
    {
        QString user, password;      // from AUTH PLAIN
        QString from;
        QStringList recipients;
        QByteArray data;             // the message, dot-stuffing undone
        bool delivered = false;      // the message was accepted
    };
    // What the last conversation left; waits for it to end.
    Received received();
    int conversations() const { return m_conversations; }

private:
    void serve(std::promise<quint16> ready);

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_conversations{0};
    quint16 m_port = 0;
    std::mutex m_mutex;
    Refuse m_refuse = Refuse::Nothing;
    QString m_refusedRecipient;
    Received m_received;
    std::atomic<bool> m_busy{false};
};
