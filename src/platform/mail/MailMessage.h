#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Sending a message by e-mail: the message, the sender interface, and SMTP (SmtpMailSender.h).
namespace mail {

// A send that did not go through: what the server (named) answered, or why it was never asked.
// The text never holds a password.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct MailMessage
{
    QString sender;
    QStringList recipients;
    QString subject;
    QString body;                  // lines end in CR LF when sent, whatever they end in here
    QStringList attachments;       // files, each sent under its own name
};

// Why an address cannot be written into a message (a line break, ";" or ",", no "@", or
// nothing at all); none when it can.
std::optional<QString> addressProblem(const QString &address);

// The message as it goes to the server: its headers (the subject encoded when it is not plain
// ASCII), the body as UTF-8 text and each attachment in base64 with its file name. Throws Error
// for an address that cannot be written or an attachment that cannot be read.
QByteArray compose(const MailMessage &message, const QDateTime &date, const QByteArray &messageId);

} // namespace mail
