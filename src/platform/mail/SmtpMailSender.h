#pragma once
#include "platform/mail/MailSender.h"

namespace mail {

// Where result e-mails go: connection.ini's [mail] group (url, user, password_file, ca_file,
// tls). The password comes from IMAGING_MAIL_PASSWORD or from a file only the user may read;
// it is never written to a log, a message or the ini file.
struct MailSettings
{
    enum class Tls { Implicit, StartTls, None };

    QString host;
    quint16 port = 0;
    Tls tls = Tls::Implicit;
    QString user;
    QString password;            // never logged, never shown
    QString caFile;              // the authorities to trust besides the system's
    int connectTimeoutMs = 10'000;
    int sendTimeoutMs = 60'000;
    // Why no mail can be sent with these settings (no [mail] group, a url of another kind, an
    // unsafe password file, TLS off for a server that is not this machine); empty when none.
    QString problem;

    // Never throws.
    static MailSettings load(const QString &iniPath);
    // "smtps://host:465" and the like, for messages; no user, no password.
    QString describe() const;
};

// SMTP with TLS always (implicit on 465, STARTTLS required on 587), the server's certificate and
// name verified; plain text only to a server on this machine that the settings allow it for.
// Blocks until the server answered the whole message or a time-out passed.
class SmtpMailSender final : public MailSender
{
public:
    explicit SmtpMailSender(MailSettings settings);
    void send(const MailMessage &message) override;
    QString lastAnswer() const override { return m_lastAnswer; }

private:
    MailSettings m_settings;
    QString m_lastAnswer;
};

} // namespace mail
