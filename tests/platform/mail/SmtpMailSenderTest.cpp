/*
 * Checks mail sent over SMTP to a sink on this machine, and the checks on addresses and settings
 * that come before a send. The sending tests take their settings from the sink's port, send a
 * message, and then compare what the sink received with what was given, or catch the mail::Error
 * that a refusal raises. The password is a known text, so the tests can search answers and error
 * messages for it and require that it is absent. The settings test writes small ini and password
 * files to a temporary folder and loads them.
 */
#include "platform/mail/SmtpMailSender.h"

#include "support/SmtpSink.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sink has to exist first, because its port goes into the settings. The timeouts bound how
// long a test can hang on a server that does not answer.
mail::MailSettings sinkSettings(const SmtpSink &sink)
{
    mail::MailSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = sink.port();
    s.tls = mail::MailSettings::Tls::None;
    s.user = QStringLiteral("radiology");
    s.password = QStringLiteral("s3cret-Pass");
    s.connectTimeoutMs = 2000;
    s.sendTimeoutMs = 5000;
    return s;
}

// The part of a multipart message that holds `header`, its base64 content decoded.
QByteArray part(const QByteArray &data, const QByteArray &header)
{
    const qsizetype at = data.indexOf(header);
    // A missing part gives empty bytes, so the caller's comparison fails instead of reading from a
    // wrong place.
    if (at < 0)
        return {};
    // The blank line ends the part's headers; the 4 steps over its CR LF CR LF to the first byte
    // of content.
    const qsizetype start = data.indexOf("\r\n\r\n", at) + 4;
    // The content ends where a line starts with the dashes of the next boundary. Base64 has no
    // dash in its alphabet, so this cannot stop inside the content.
    const qsizetype end = data.indexOf("\r\n--", start);
    return QByteArray::fromBase64(data.mid(start, end - start).replace("\r\n", ""));
}

// Opening for writing empties an existing file, so one name can be used again with new content.
// The permissions are set explicitly afterwards, which makes them independent of the umask.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes, QFile::Permissions perms)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    f.setPermissions(perms);
    return f.fileName();
}

} // namespace

// A message through the sink: its headers, its body in CR LF lines, its attachment whole, and
// the log-in with the password, which no answer we keep holds.
TEST(SmtpMailSender, SendsTheWholeMessageToEveryRecipient)
{
    SmtpSink sink;
    QTemporaryDir dir;
    // Bare LF line ends, a line that starts with a dot and 3000 bytes without a break are all
    // things SMTP's line rules would change or forbid if sent raw. The attachment must still come
    // back byte for byte.
    const QByteArray pdf = QByteArray("%PDF-1.4\n.starts with a dot\n") + QByteArray(3000, 'x');
    mail::MailMessage m;
    m.sender = QStringLiteral("radiology@demo-hospital.example");
    m.recipients = QStringList{"ana@example.org", "pena.family@example.net"};
    m.subject = QStringLiteral("Email Result of PEÑA, ANA - [CHEST PA] ");
    m.body = QStringLiteral("Patient Name: PEÑA, ANA\n\nDepartment: \n.Footer line");
    m.attachments << writeFile(dir, "100101_XR456.pdf", pdf, QFile::ReadOwner | QFile::WriteOwner);

    mail::SmtpMailSender sender(sinkSettings(sink));
    sender.send(m);
    const SmtpSink::Received got = sink.received();
    // Nothing below means anything without a delivered message, so this one ends the test.
    ASSERT_TRUE(got.delivered);
    EXPECT_EQ(got.user, "radiology");
    EXPECT_EQ(got.password, "s3cret-Pass");
    EXPECT_FALSE(sender.lastAnswer().contains("s3cret"));
    EXPECT_EQ(got.from, "radiology@demo-hospital.example");
    EXPECT_EQ(got.recipients, (QStringList{"ana@example.org", "pena.family@example.net"}));
    const QByteArray &data = got.data;
    EXPECT_TRUE(data.contains("From: <radiology@demo-hospital.example>\r\n"));
    EXPECT_TRUE(data.contains("To: <ana@example.org>, <pena.family@example.net>\r\n"));
    // The subject is not plain ASCII, so it has to travel as an encoded word. Its trailing space
    // is inside the base64 and must be kept.
    EXPECT_TRUE(data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Email Result of PEÑA, ANA - [CHEST PA] ").toUtf8().toBase64()
                              + "?=\r\n"));
    // The leading CR LF ties the pattern to the start of a header line; the date is always written
    // in UTC, and the Message-ID ends in the sender's own domain.
    EXPECT_TRUE(QRegularExpression("\r\nDate: \\w{3}, \\d\\d \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d \\+0000\r\n")
                    .match(QString::fromLatin1(data)).hasMatch());
    EXPECT_TRUE(QRegularExpression("\r\nMessage-ID: <[0-9a-f]{32}@demo-hospital.example>\r\n")
                    .match(QString::fromLatin1(data)).hasMatch());
    // The body was given with bare LF: each becomes CR LF, while the space after the colon and the
    // dot that starts the last line stay as they were.
    EXPECT_EQ(part(data, "Content-Type: text/plain; charset=UTF-8"),
              QStringLiteral("Patient Name: PEÑA, ANA\r\n\r\nDepartment: \r\n.Footer line").toUtf8());
    EXPECT_TRUE(data.contains("Content-Disposition: attachment; filename=\"100101_XR456.pdf\""));
    EXPECT_EQ(part(data, "Content-Type: application/pdf"), pdf);
}

// What the server refuses, or a server that hangs up, fails the send with the server named and
// its answer, never the password.
TEST(SmtpMailSender, ARefusalFailsTheSendNamingTheServer)
{
    // What the sink is told to refuse, and the piece of the error message that must result. The
    // refusals carry the server's own answer; a hang-up has none to quote.
    struct Case { SmtpSink::Refuse refuse; const char *answer; };
    const Case cases[] = {
        {SmtpSink::Refuse::Login, "refused the log-in: 535 5.7.8 Authentication credentials invalid"},
        {SmtpSink::Refuse::Recipient, "refused the recipient b@example.org: 550 5.1.1 Mailbox unavailable"},
        {SmtpSink::Refuse::Message, "refused the message: 554 5.7.1 Message rejected"},
        {SmtpSink::Refuse::HangUp, "closed the connection"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        SmtpSink sink;
        // The address is the second of the two recipients, so the error has to name that one and
        // not simply the first. Even with one acceptable recipient the message must not be
        // delivered.
        sink.refuse(c.refuse, "b@example.org");
        mail::MailMessage m{"radiology@demo-hospital.example", {"a@example.org", "b@example.org"}, "Result", "Body", {}};
        mail::SmtpMailSender sender(sinkSettings(sink));
        try {
            sender.send(m);
            FAIL() << "the send went through";
        } catch (const mail::Error &e) {
            // The sink's port differs from run to run, so it is filled in here.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The mail server 127.0.0.1:%1 ").arg(sink.port())))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.answer)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("s3cret"));
        }
        EXPECT_FALSE(sink.received().delivered);
    }

    // Nobody listening.
    mail::MailSettings nowhere;
    nowhere.host = "127.0.0.1";
    // No server is expected on port 1, so the connection itself fails and the message names the
    // host and port that were tried.
    nowhere.port = 1;
    nowhere.tls = mail::MailSettings::Tls::None;
    nowhere.connectTimeoutMs = 2000;
    mail::SmtpMailSender sender(nowhere);
    try {
        sender.send({"radiology@demo-hospital.example", {"a@example.org"}, "Result", "Body", {}});
        FAIL() << "the send went through";
    } catch (const mail::Error &e) {
        EXPECT_TRUE(e.message().contains("127.0.0.1:1 cannot be reached")) << e.message().toStdString();
    }
}

TEST(MailMessage, AddressesThatCannotBeWritten)
{
    // Spaces around an address are accepted. Two addresses in one string are not, nor is a line
    // break, which would let the text after it become a header or command of its own.
    struct Case { const char *address; bool fine; };
    const Case cases[] = {
        {"ana@example.org", true},
        {" ana@example.org ", true},
        {"ana@example.org;ben@example.org", false},
        {"ana@example.org,ben@example.org", false},
        {"ana@example.org\r\nBcc: x@example.org", false},
        {"ana.example.org", false},
        {"@example.org", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(!mail::addressProblem(c.address).has_value(), c.fine);
    }
    SmtpSink sink;
    mail::SmtpMailSender sender(sinkSettings(sink));
    EXPECT_THROW(sender.send({"radiology@demo-hospital.example", {"a@example.org\r\nRCPT TO:<x@y>"}, "S", "B", {}}),
                 mail::Error);
    // The address is checked before any connection is made: the sink has not seen even one
    // conversation.
    EXPECT_EQ(sink.conversations(), 0);
}

// connection.ini's [mail]: the url's kinds, the password from its file (refused when others may
// read it), and plain text only to this machine.
TEST(MailSettings, ReadFromConnectionIni)
{
    QTemporaryDir dir;
    const QString secret = writeFile(dir, "mail.pw", "from-file\n", QFile::ReadOwner | QFile::WriteOwner);
    // Same content as the file above; only the read right for others differs, so that alone must
    // cause the refusal.
    const QString open = writeFile(dir, "open.pw", "from-file\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // An empty problem means the settings must load with the given host, port and tls. Otherwise
    // only the problem is compared, and the other three are placeholders.
    struct Case { QString ini; const char *problem; const char *host; int port; mail::MailSettings::Tls tls; };
    using Tls = mail::MailSettings::Tls;
    const Case cases[] = {
        {"[mail]\nurl=smtps://mail.example.org\nuser=rad\npassword_file=" + secret, "", "mail.example.org", 465, Tls::Implicit},
        {"[mail]\nurl=smtp://mail.example.org:587\n", "", "mail.example.org", 587, Tls::StartTls},
        {"[mail]\nurl=smtp://127.0.0.1:2525\ntls=none\n", "", "127.0.0.1", 2525, Tls::None},
        {"[mail]\nurl=smtp://mail.example.org:25\ntls=none\n", "never sent unencrypted", "", 0, Tls::None},
        {"[mail]\nurl=http://mail.example.org\n", "neither smtps", "", 0, Tls::None},
        {"[database]\nbackend=sqlite\n", "No mail server", "", 0, Tls::None},
        {"[mail]\nurl=smtps://mail.example.org\npassword_file=" + open, "which other users can read", "", 0, Tls::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        const QString ini = writeFile(dir, "connection.ini", c.ini.toUtf8(), QFile::ReadOwner | QFile::WriteOwner);
        // A bad setting does not throw; load returns it as text in problem, and that text must not
        // repeat the password file's content.
        const mail::MailSettings s = mail::MailSettings::load(ini);
        if (*c.problem) {
            EXPECT_TRUE(s.problem.contains(c.problem)) << s.problem.toStdString();
            EXPECT_FALSE(s.problem.contains("from-file"));
            continue;
        }
        EXPECT_EQ(s.problem, "");
        EXPECT_EQ(s.host, c.host);
        EXPECT_EQ(s.port, c.port);
        EXPECT_EQ(s.tls, c.tls);
    }
    const QString ini = writeFile(dir, "connection.ini", ("[mail]\nurl=smtps://m.example.org\npassword_file=" + secret).toUtf8(),
                                  QFile::ReadOwner | QFile::WriteOwner);
    // The file holds the password followed by a line end, which must not become part of the
    // password.
    EXPECT_EQ(mail::MailSettings::load(ini).password, "from-file");
}
