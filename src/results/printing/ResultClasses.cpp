/*
 * Shows a report in a modal window and sends results by e-mail. AddAttachement collects files
 * beforehand; the next EMAIL call takes them all, builds the message, gets a sender from the
 * factory given at construction, sends, logs the sender's last answer and then runs the callback
 * if one is set.
 */
#include "results/printing/ResultClasses.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/db/Settings.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/mail/SmtpMailSender.h"
#include "platform/report/Report.h"
#include "platform/ui/Windows.h"
#include "reports/TemplateFiles.h"
#include "reports/frmReport.h"

#include <utility>

namespace TAVEMOClasses {

ResultClasses::ResultClasses(Senders senders) : m_senders(std::move(senders)) {}

ResultClasses::~ResultClasses() = default;

void ResultClasses::OpenMainReport(QString &templatePath, const QString &title, const QVariantList &values)
{
    const std::optional<QString> file = ModFunc::TemplateFile(templatePath);
    // Without a template file the user is told and no window opens.
    if (!file) {
        ModFunc::TellTemplateNotFound(templatePath);
        return;
    }
    auto opened = std::make_shared<report::Report>(report::Report::load(*file));
    opened->setParameters(values);
    if (!title.isEmpty())
        opened->setTitle(title);
    frmReport &window = ui::newForm<frmReport>();
    window.setWindowTitle(title);
    window.setReportSource(opened);
    window.ViewReport();
    ui::showModal(window);
}

void ResultClasses::AddAttachement(QString &path)
{
    m_attachments << path;
}

void ResultClasses::EMAIL(QString &sender, QString &recipients, QString &subject, QString &body)
{
    mail::MailMessage message;
    message.sender = sender;
    // "one; ;two" gives two recipients: the split drops empty pieces and the trim test drops blank
    // ones.
    for (const QString &r : recipients.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!r.trimmed().isEmpty())
            message.recipients << r.trimmed();
    message.subject = subject;
    message.body = body;
    // The list is emptied as it is taken, before sending, so the next mail starts without these
    // files even when this send throws.
    message.attachments = std::exchange(m_attachments, {});
    const std::unique_ptr<mail::MailSender> mailer = m_senders();
    mailer->send(message);
    // An exception from send skips both this entry and the callback.
    errors::log(QStringLiteral("Result e-mail"), Remarks + QStringLiteral(" sent: ") + mailer->lastAnswer());
    if (AfterEmailSent)
        AfterEmailSent();
}

std::unique_ptr<mail::MailSender> programMailSender()
{
    return std::make_unique<mail::SmtpMailSender>(mail::MailSettings::load(db::Settings::defaultIniPath()));
}

} // namespace TAVEMOClasses
