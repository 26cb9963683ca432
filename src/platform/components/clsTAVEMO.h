#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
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
    // Sends the e-mail with the attachments added before, then runs AfterEmailSent.
    virtual void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) = 0;

    QString EXEPath;                              // the program's folder, no trailing separator
    const core::SessionUser *TAVEMOUser = nullptr;
    bool UseDefaultDatabase = false;
    QString Remarks;
    // What EMAIL does once the message was accepted (the result's release, in its own
    // transaction); nothing when empty.
    std::function<void()> AfterEmailSent;
};

} // namespace TAVEMOClasses
