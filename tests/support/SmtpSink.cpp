/*
 * Runs a small SMTP server on a background thread that serves one connection after another. Each
 * conversation copies the refusal settings under the mutex when it starts, gathers what it hears
 * in a local record and stores that record when it ends. So refuse() must be called before the
 * conversation it is meant for, and received() waits on m_busy to read a finished record.
 */
#include "support/SmtpSink.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>

SmtpSink::SmtpSink()
{
    // The port is known only once the thread is listening, so the constructor waits for it here.
    // m_port is not written again, which is why port() needs no lock.
    std::promise<quint16> ready;
    std::future<quint16> port = ready.get_future();
    m_thread = std::thread(&SmtpSink::serve, this, std::move(ready));
    m_port = port.get();
}

SmtpSink::~SmtpSink()
{
    // The thread looks at m_stop between conversations: an idle server ends within about 50 ms,
    // while one in a conversation finishes that first. The join must come before the members the
    // thread uses are destroyed.
    m_stop = true;
    m_thread.join();
}

void SmtpSink::refuse(Refuse what, const QString &recipient)
{
    // The setting stays for later conversations until it is changed; one already running keeps its
    // own copy.
    const std::lock_guard lock(m_mutex);
    m_refuse = what;
    m_refusedRecipient = recipient;
}

SmtpSink::Received SmtpSink::received()
{
    // Waits at most 500 x 10 ms, 5 seconds. If the conversation is still running then, the result
    // is the blank record stored at its start.
    for (int i = 0; i < 500 && m_busy; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::lock_guard lock(m_mutex);
    return m_received;
}

void SmtpSink::serve(std::promise<quint16> ready)
{
    // Created on this thread because Qt sockets belong to the thread that makes them. The waitFor
    // calls do the work of an event loop, which this thread does not run. Port 0 lets the system
    // choose a free one.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    ready.set_value(server.serverPort());
    while (!m_stop) {
        if (!server.waitForNewConnection(50))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        // Raised before the count, so a test that sees the new count and calls received() waits
        // for this conversation.
        m_busy = true;
        ++m_conversations;
        Refuse refuse;
        QString refusedRecipient;
        {
            const std::lock_guard lock(m_mutex);
            refuse = m_refuse;
            refusedRecipient = m_refusedRecipient;
            // Blanked at the start, so a conversation that breaks off early is not mistaken for
            // the one before it.
            m_received = Received();
        }
        Received got;
        const auto say = [&](const QByteArray &line) {
            socket->write(line + "\r\n");
            socket->waitForBytesWritten(2000);
        };
        const auto readLine = [&](QByteArray &line) {
            // Gives up after 5 seconds of silence or when the client disconnects. That ends the
            // command loop, and what was gathered so far is still stored.
            while (!socket->canReadLine())
                if (!socket->waitForReadyRead(5000))
                    return false;
            line = socket->readLine();
            if (line.endsWith("\r\n"))
                line.chop(2);
            return true;
        };
        say("220 sink.test ESMTP ready");
        if (refuse == Refuse::HangUp) {
            socket->disconnectFromHost();
        } else {
            QByteArray line;
            while (readLine(line)) {
                const QByteArray verb = line.split(' ').value(0).toUpper().left(4);
                if (line.toUpper().startsWith("EHLO")) {
                    say("250-sink.test greets you");
                    say("250 AUTH PLAIN");
                } else if (line.toUpper().startsWith("AUTH PLAIN ")) {
                    // The decoded text is an identity, the user and the password with a zero byte
                    // between them: "\0ann\0pw" splits into "", "ann" and "pw". value() gives an
                    // empty entry where a part is missing. The log-in is recorded even when it is
                    // then refused.
                    const QList<QByteArray> parts = QByteArray::fromBase64(line.mid(11)).split('\0');
                    got.user = QString::fromUtf8(parts.value(1));
                    got.password = QString::fromUtf8(parts.value(2));
                    say(refuse == Refuse::Login ? "535 5.7.8 Authentication credentials invalid"
                                                : "235 2.7.0 Authentication successful");
                } else if (line.toUpper().startsWith("MAIL FROM:")) {
                    got.from = QString::fromUtf8(line.mid(10)).remove('<').remove('>');
                    say("250 2.1.0 Ok");
                } else if (line.toUpper().startsWith("RCPT TO:")) {
                    const QString to = QString::fromUtf8(line.mid(8)).remove('<').remove('>');
                    // The address must match exactly, case included. A refused recipient is not
                    // recorded, and the conversation goes on, so others can still be accepted.
                    if (refuse == Refuse::Recipient && to == refusedRecipient) {
                        say("550 5.1.1 Mailbox unavailable");
                    } else {
                        got.recipients << to;
                        say("250 2.1.5 Ok");
                    }
                } else if (verb == "DATA") {
                    say("354 End data with <CR><LF>.<CR><LF>");
                    QByteArray data, part;
                    // A lone "." ends the message. The sender doubles a dot that starts a line, so
                    // "..x" is stored as ".x".
                    while (readLine(part) && part != ".")
                        data += (part.startsWith('.') ? part.mid(1) : part) + "\r\n";
                    got.data = data;
                    if (refuse == Refuse::Message) {
                        say("554 5.7.1 Message rejected");
                    } else {
                        got.delivered = true;
                        say("250 2.0.0 Ok: queued");
                    }
                } else if (verb == "QUIT") {
                    say("221 2.0.0 Bye");
                    break;
                } else {
                    say("502 5.5.2 Command not recognised");
                }
            }
        }
        socket->disconnectFromHost();
        {
            const std::lock_guard lock(m_mutex);
            m_received = got;
        }
        // Lowered only after the record is stored; the other way round, received() could return
        // the blank one.
        m_busy = false;
    }
}
