#pragma once
#include "platform/components/clsTAVEMO.h"

#include <vector>

// The classes component for tests: records each report opening with the default-database switch
// as it stood, and each e-mail, and does nothing else.
class RecordingClasses final : public TAVEMOClasses::clsTAVEMO
{
public:
    struct Opening
    {
        QString templatePath;
        QString title;
        QVariantList values;
        bool useDefaultDatabase;
    };
    struct Email
    {
        QString sender, recipients, subject, body;
        QStringList attachments;
    };

    void OpenMainReport(QString &templatePath, const QString &title, const QVariantList &values) override
    {
        openings.push_back({templatePath, title, values, UseDefaultDatabase});
    }
    void AddAttachement(QString &path) override { attachments << path; }
    void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) override
    {
        emails.push_back({sender, recipients, subject, body, attachments});
        attachments.clear();
    }

    std::vector<Opening> openings;
    std::vector<Email> emails;
    QStringList attachments;
};
