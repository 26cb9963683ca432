#pragma once
#include "platform/components/clsTAVEMO.h"
#include "platform/mail/MailSender.h"

#include <QStringList>
#include <functional>
#include <memory>


namespace TAVEMOClasses {

// The classes component of this program: it opens a template named as the program names every
// template (ModFunc::TemplateFile: the customised copy first), in a new report window on the
// session's connection,
// and sends e-mails through the mail sender it is given, running AfterEmailSent once the
// server accepted the message. The default component of the platform layer, which cannot reach a
// report window, stays for tests.
class ResultClasses final : public clsTAVEMO
{
public:
    using Senders = std::function<std::unique_ptr<mail::MailSender>()>;
    explicit ResultClasses(Senders senders);
    ~ResultClasses() override;

    // A missing template is told as the report launcher tells it.
    void OpenMainReport(QString &templatePath, const QString &title, const QVariantList &values) override;
    void AddAttachement(QString &path) override;
    // Recipients as "a;b;". Throws mail::Error when the message did not go; nothing is run then.
    // The diagnostic log gets Remarks with the server's answer, never an address or a password.
    void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) override;

private:
    Senders m_senders;
    QStringList m_attachments;
};

// The program's mail sender: SMTP by connection.ini's [mail] group.
std::unique_ptr<mail::MailSender> programMailSender();

} // namespace TAVEMOClasses
