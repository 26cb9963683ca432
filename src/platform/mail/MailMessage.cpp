/*
 * Turns a mail message into the bytes of a multipart MIME mail: headers, a text part, then one
 * part per attachment. compose() checks the addresses before building anything, and throws Error
 * for a bad address or an unreadable attachment, so no partial message is returned. Text and files
 * alike travel as base64, which keeps their content apart from the part boundaries.
 */
#include "platform/mail/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace mail {

namespace {

// Accepts tab and codes 32 to 126. A line break in a subject thus counts as not plain and is
// encoded, instead of starting a new header line.
bool plainAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t')))
            return false;
    return true;
}

// A header value as RFC 2047 has it when it is not plain ASCII.
QByteArray headerText(const QString &text)
{
    if (plainAscii(text))
        return text.toLatin1();
    // The letter é, bytes C3 A9, becomes =?UTF-8?B?w6k=?=.
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    // 100 bytes encode to 136 characters, giving lines of 76 and 60. Empty input gives no line.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray crlfLines(const QString &text)
{
    QString t = text;
    // Every line ending is first reduced to \n, so that an existing \r\n is not doubled when \n is
    // expanded below.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t.toUtf8();
}

QByteArray checkedAddress(const QString &address)
{
    if (const auto problem = addressProblem(address))
        throw Error(*problem);
    return address.trimmed().toUtf8();
}

QByteArray contentType(const QString &file)
{
    // Lower-cased, so Report.PDF is recognised too.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("txt"))
        return "text/plain";
    return "application/octet-stream";
}

} // namespace

std::optional<QString> addressProblem(const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return QStringLiteral("An e-mail address is empty.");
    // compose() puts the address between angle brackets in a header line, so brackets, separators,
    // spaces and line breaks inside it would change how that header reads. Control characters are
    // blanked in the message text.
    for (const QChar c : a)
        if (c == QLatin1Char(';') || c == QLatin1Char(',') || c.unicode() < 32 || c == QLatin1Char('<')
            || c == QLatin1Char('>') || c.isSpace())
            return QStringLiteral("The e-mail address \"%1\" holds a character an address cannot hold.")
                .arg(QString(a).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")), QStringLiteral(" ")));
    const qsizetype at = a.indexOf(QLatin1Char('@'));
    // Requires exactly one @ with something on both sides: this refuses "a", "@b", "a@" and
    // "a@b@c".
    if (at <= 0 || at == a.size() - 1 || a.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return QStringLiteral("\"%1\" is not an e-mail address.").arg(a);
    return std::nullopt;
}

QByteArray compose(const MailMessage &message, const QDateTime &date, const QByteArray &messageId)
{
    const QByteArray from = checkedAddress(message.sender);
    QList<QByteArray> to;
    for (const QString &r : message.recipients)
        to << checkedAddress(r);
    // The underscore is not in the base64 alphabet used here, so no encoded line can equal the
    // boundary.
    const QByteArray boundary = "=_part_" + QUuid::createUuid().toByteArray(QUuid::Id128);

    QByteArray out;
    out += "From: <" + from + ">\r\n";
    out += "To: " + [&] {
        QByteArray list;
        // Joins the addresses as <a>, <b>.
        for (const QByteArray &a : to)
            list += (list.isEmpty() ? "<" : ", <") + a + ">";
        return list;
    }() + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    // The zone is written as a fixed +0000, so the time must be converted to UTC first. The C
    // locale keeps day and month names English, as the header format demands.
    const QDateTime utc = date.toUTC();
    out += "Date: " + QLocale::c().toString(utc, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + " +0000\r\n";
    out += "Message-ID: <" + messageId + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";

    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(crlfLines(message.body));
    for (const QString &path : message.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The attachment %1 cannot be read.").arg(QFileInfo(path).fileName()));
        const QByteArray name = headerText(QFileInfo(path).fileName());
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + contentType(path) + "; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        out += base64Lines(file.readAll());
    }
    // The trailing "--" marks the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace mail
