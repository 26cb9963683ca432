/*
 * Reads the mail settings from an ini file and delivers a message over SMTP. send() refuses
 * unusable settings, composes the whole message and only then opens a Session, which lives for
 * that one send and must run in order: connect, log in, deliver, quit. Up to the quit, each step
 * writes a line and checks the code of the reply; a wrong code, a closed connection or a time-out
 * becomes an Error naming host and port. The Session writes the last reply straight into the
 * sender's own field, so it can still be read after a failed send.
 */
#include "platform/mail/SmtpMailSender.h"

#include "platform/db/PasswordFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>
#include <QUuid>

namespace mail {

namespace {

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// One conversation with the server. Every reply is checked against the code it must have; any
// other ends the send with the server's words.
class Session
{
public:
    // The deadline starts here, before the connection is made, so the time spent connecting
    // already counts against sendTimeoutMs. Both references must outlive the session.
    Session(const MailSettings &settings, QString &lastAnswer)
        : m_settings(settings), m_lastAnswer(lastAnswer), m_deadline(settings.sendTimeoutMs)
    {
        // These authorities are added to the ones already configured, and must be set before
        // connecting because the handshake uses them.
        if (!settings.caFile.isEmpty()) {
            QSslConfiguration config = m_socket.sslConfiguration();
            QList<QSslCertificate> authorities = config.caCertificates();
            authorities += QSslCertificate::fromPath(settings.caFile, QSsl::Pem);
            config.setCaCertificates(authorities);
            m_socket.setSslConfiguration(config);
        }
        m_socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
    }

    void connect()
    {
        if (m_settings.tls == MailSettings::Tls::Implicit)
            m_socket.connectToHostEncrypted(m_settings.host, m_settings.port);
        else
            m_socket.connectToHost(m_settings.host, m_settings.port);
        if (!m_socket.waitForConnected(m_settings.connectTimeoutMs))
            fail(QStringLiteral("cannot be reached: %1").arg(m_socket.errorString()));
        // With implicit TLS even the server's greeting travels encrypted, so the handshake comes
        // before the wait for 220.
        if (m_settings.tls == MailSettings::Tls::Implicit)
            encrypted();
        expect(220);
        hello();
        if (m_settings.tls == MailSettings::Tls::StartTls) {
            if (!m_extensions.contains(QLatin1String("STARTTLS")))
                fail(QStringLiteral("does not offer STARTTLS, and mail is never sent unencrypted"));
            command("STARTTLS", 220);
            m_socket.startClientEncryption();
            encrypted();
            // What the server announced before encryption no longer counts: SMTP asks for a fresh
            // EHLO, and hello() empties the old list.
            hello();
        }
    }

    void login()
    {
        if (m_settings.user.isEmpty())
            return;
        QByteArray plain;
        // AUTH PLAIN joins three parts with zero bytes: the identity to act as, left empty here,
        // then the user, then the password.
        plain += '\0';
        plain += m_settings.user.toUtf8();
        plain += '\0';
        plain += m_settings.password.toUtf8();
        // The credentials are not echoed into any answer we keep.
        write("AUTH PLAIN " + plain.toBase64());
        expect(235, QStringLiteral("refused the log-in"));
    }

    // Names every recipient before any text goes out, so one refused address throws before DATA
    // and nobody gets the message.
    void deliver(const QByteArray &from, const QList<QByteArray> &to, const QByteArray &data)
    {
        command("MAIL FROM:<" + from + ">", 250);
        for (const QByteArray &r : to)
            command("RCPT TO:<" + r + ">", 250, QStringLiteral("refused the recipient %1").arg(QString::fromUtf8(r)));
        command("DATA", 354);
        QByteArray stuffed;
        // A line holding just "." ends the message, so a line starting with a dot gets a second
        // one, which the server takes off again. "a\r\n.b\r\n" splits into "a\r", ".b\r" and an
        // empty piece and becomes "a\r\n..b\r\n\n"; the chop below removes the "\n" added after
        // the last piece.
        for (const QByteArray &line : data.split('\n')) {
            if (line.startsWith('.'))
                stuffed += '.';
            stuffed += line + '\n';
        }
        stuffed.chop(1);
        // The closing dot must stand on a line of its own; write() adds the CR LF after it.
        if (!stuffed.endsWith("\r\n"))
            stuffed += "\r\n";
        write(stuffed + ".");
        expect(250, QStringLiteral("refused the message"));
    }

    void quit()
    {
        // The message is accepted already; a server that hangs up without a word changes nothing.
        m_socket.write("QUIT\r\n");
        m_socket.waitForBytesWritten(1000);
        m_socket.disconnectFromHost();
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("The mail server %1:%2 %3").arg(m_settings.host).arg(m_settings.port).arg(what));
    }

    void encrypted()
    {
        if (!m_socket.waitForEncrypted(m_settings.connectTimeoutMs)) {
            QStringList errors;
            for (const QSslError &e : m_socket.sslHandshakeErrors())
                errors << e.errorString();
            fail(QStringLiteral("could not be reached safely: %1")
                     .arg(errors.isEmpty() ? m_socket.errorString() : errors.join(QStringLiteral("; "))));
        }
    }

    // The first reply line is the server's greeting and is skipped. Of the others only the keyword
    // is kept, in capitals: "250-SIZE 1000" is stored as "SIZE".
    void hello()
    {
        command("EHLO imaging-client", 250);
        m_extensions.clear();
        for (const QString &line : m_reply.split(QLatin1Char('\n')).mid(1))
            m_extensions << line.section(QLatin1Char(' '), 0, 0).toUpper();
    }

    void write(const QByteArray &line)
    {
        m_socket.write(line + "\r\n");
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            fail(QStringLiteral("closed the connection"));
        if (!m_socket.waitForBytesWritten(int(m_deadline.remainingTime())))
            fail(m_socket.state() == QAbstractSocket::ConnectedState
                     ? QStringLiteral("did not take what was sent: %1").arg(m_socket.errorString())
                     : QStringLiteral("closed the connection"));
    }

    void command(const QByteArray &line, int code, const QString &what = {})
    {
        write(line);
        expect(code, what);
    }

    // Reads one reply (its continuation lines "250-..." up to "250 ..."), kept without its codes.
    void expect(int code, const QString &what = {})
    {
        QStringList lines;
        int replied = 0;
        for (;;) {
            while (!m_socket.canReadLine()) {
                if (m_deadline.hasExpired() || !m_socket.waitForReadyRead(int(m_deadline.remainingTime())))
                    fail(m_socket.state() == QAbstractSocket::ConnectedState
                             ? QStringLiteral("did not answer in time")
                             : QStringLiteral("closed the connection"));
            }
            const QString line = QString::fromUtf8(m_socket.readLine()).trimmed();
            // Each line overwrites the code, so the last line's is the one checked. A line that
            // does not begin with a number gives 0, which matches no code asked for here. A bare
            // "250" is shorter than four characters and also ends the reply.
            replied = line.left(3).toInt();
            lines << line;
            if (line.size() < 4 || line[3] != QLatin1Char('-'))
                break;
        }
        QStringList texts;
        for (const QString &l : lines)
            texts << l.mid(4);
        // Stored before the check, so a refusal can be read from lastAnswer() too.
        m_lastAnswer = lines.join(QStringLiteral(" / "));
        if (replied != code)
            fail(QStringLiteral("%1: %2").arg(what.isEmpty() ? QStringLiteral("answered") : what, lines.join(QLatin1Char(' '))));
        m_reply = texts.join(QLatin1Char('\n'));
    }

    const MailSettings &m_settings;
    QString &m_lastAnswer;
    QDeadlineTimer m_deadline;
    QSslSocket m_socket;
    QString m_reply;
    QStringList m_extensions;
};

} // namespace

// Stops at the first setting that rules out sending, with problem filled in and the later fields
// at their defaults; send() turns that text into an Error.
MailSettings MailSettings::load(const QString &iniPath)
{
    MailSettings s;
    QSettings ini(iniPath, QSettings::IniFormat);
    const QString url = ini.value(QStringLiteral("mail/url")).toString().trimmed();
    if (!QFileInfo::exists(iniPath) || url.isEmpty()) {
        s.problem = QStringLiteral("No mail server is set up on this workstation (connection.ini, [mail] url)");
        return s;
    }
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    s.host = parsed.host();
    if (scheme == QLatin1String("smtps")) {
        s.tls = Tls::Implicit;
        s.port = quint16(parsed.port(465));
    } else if (scheme == QLatin1String("smtp")) {
        s.tls = Tls::StartTls;
        s.port = quint16(parsed.port(587));
    } else {
        s.problem = QStringLiteral("The mail url %1 is neither smtps://host:465 nor smtp://host:587.").arg(url);
        return s;
    }
    if (s.host.isEmpty() || s.port == 0) {
        s.problem = QStringLiteral("The mail url %1 names no server.").arg(url);
        return s;
    }
    const QString tls = ini.value(QStringLiteral("mail/tls")).toString().trimmed().toLower();
    // TLS can be turned off under either scheme, keeping the port chosen above, but only for a
    // loopback host. An empty value leaves the scheme's own mode; any other word is refused rather
    // than ignored.
    if (tls == QLatin1String("none")) {
        if (!isLoopback(s.host)) {
            s.problem = QStringLiteral("Mail to %1 is never sent unencrypted; tls=none is for a server on this machine.")
                            .arg(s.host);
            return s;
        }
        s.tls = Tls::None;
    } else if (!tls.isEmpty()) {
        s.problem = QStringLiteral("The mail setting tls=%1 is unknown; leave it out.").arg(tls);
        return s;
    }
    s.user = ini.value(QStringLiteral("mail/user")).toString().trimmed();
    s.caFile = ini.value(QStringLiteral("mail/ca_file")).toString().trimmed();
    s.password = qEnvironmentVariable("IMAGING_MAIL_PASSWORD");
    const QString passwordFile = ini.value(QStringLiteral("mail/password_file")).toString().trimmed();
    // The environment wins: when it holds a password, the file is not read and cannot cause a
    // problem.
    if (s.password.isEmpty() && !passwordFile.isEmpty()) {
        QString problem;
        s.password = db::readPasswordFile(passwordFile, problem);
        if (!problem.isEmpty())
            s.problem = QStringLiteral("connection.ini's [mail] names %1").arg(problem);
    }
    return s;
}

QString MailSettings::describe() const
{
    return QStringLiteral("%1://%2:%3").arg(tls == Tls::Implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
        .arg(port);
}

SmtpMailSender::SmtpMailSender(MailSettings settings) : m_settings(std::move(settings)) {}

void SmtpMailSender::send(const MailMessage &message)
{
    if (!m_settings.problem.isEmpty())
        throw Error(m_settings.problem);
    if (message.recipients.isEmpty())
        throw Error(QStringLiteral("The message has no recipient."));
    const QByteArray domain = message.sender.section(QLatin1Char('@'), 1).toUtf8();
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + (domain.isEmpty() ? "imaging-client" : domain);
    // Composed before the session exists, so an address that cannot be written or an unreadable
    // attachment throws without contacting the server.
    const QByteArray data = compose(message, QDateTime::currentDateTimeUtc(), id);
    QList<QByteArray> to;
    for (const QString &r : message.recipients)
        to << r.trimmed().toUtf8();

    Session session(m_settings, m_lastAnswer);
    session.connect();
    session.login();
    session.deliver(message.sender.trimmed().toUtf8(), to, data);
    session.quit();
}

} // namespace mail
