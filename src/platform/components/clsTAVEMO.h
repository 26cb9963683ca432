#pragma once
#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

class clsCurrentUser;
namespace core { using SessionUser = clsCurrentUser; }

namespace TAVEMOClasses {

// The classes component: opens a few report templates on its own and sends result e-mails.
class clsTAVEMO
{
public:
    static constexpr char ProgID[] = "TAVEMOClasses.clsTAVEMO";
    virtual ~clsTAVEMO() = default;

    // Opens the template, gives its parameter fields the values in order and shows it.
    virtual void OpenMainReport(QString &templatePath, const QString &title, const QVariantList &values) = 0;
    // Adds a file to the next e-mail.
    virtual void AddAttachement(QString &path) = 0;
    // Sends the e-mail with the attachments added before, then runs QueryAfterEmailSent.
    virtual void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) = 0;

    QString EXEPath;                              // the program's folder, no trailing separator
    const core::SessionUser *TAVEMOUser = nullptr;
    bool UseDefaultDatabase = false;
    QString Remarks;
    // The statement EMAIL runs once the message was accepted, its values bound (the
    // connection's db::Params).
    struct Statement
    {
        QString sql;
        std::vector<std::pair<QString, QVariant>> params;
    };
    Statement QueryAfterEmailSent;
};

} // namespace TAVEMOClasses
