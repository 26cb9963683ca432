#include "results/entry/KeptResultText.h"

#include "platform/errors/DiagnosticLog.h"
#include "platform/files/PatientFile.h"
#include "platform/settings/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace results::kept {

namespace {

// A code as a part of a file name: what is not a letter, a digit, a dash or an underscore
// becomes an underscore, so no code reaches outside the folder.
QString namePart(const QString &code)
{
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_-]"));
    QString part = code.trimmed();
    part.replace(other, QStringLiteral("_"));
    return part.isEmpty() ? QStringLiteral("_") : part;
}

QString folderUnder(const QString &writer)
{
    return QStringLiteral("Kept results/") + namePart(writer);
}

QString folderOf(const QString &writer)
{
    return settings::directory() + QLatin1Char('/') + folderUnder(writer);
}

QString pathOf(const QString &writer, const QString &revenueId, const QString &requestNum)
{
    return folderOf(writer) + QLatin1Char('/') + namePart(revenueId) + QLatin1Char(' ') + namePart(requestNum)
           + QStringLiteral(".rtf");
}

} // namespace

bool keep(const QString &writer, const QString &revenueId, const QString &requestNum, const QString &rtf)
{
    const QString path = pathOf(writer, revenueId, requestNum);
    // A result's text is the patient's: the writer's alone on the disk too.
    files::PatientFile file(path);
    const bool kept = files::makeOwnerFolder(settings::directory(), folderUnder(writer)) && file.open(QIODevice::WriteOnly)
                      && file.write(rtf.toUtf8()) >= 0 && file.commit();
    if (!kept)
        errors::logLine(QStringLiteral("The unsaved result text of %1 for request %2 (%3) could not be kept in %4: %5")
                            .arg(writer, requestNum, revenueId, path, file.errorString()));
    return kept;
}

std::optional<KeptText> find(const QString &writer, const QString &revenueId, const QString &requestNum)
{
    QFile file(pathOf(writer, revenueId, requestNum));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return KeptText{QString::fromUtf8(file.readAll()), QFileInfo(file).lastModified()};
}

void forget(const QString &writer, const QString &revenueId, const QString &requestNum)
{
    QFile::remove(pathOf(writer, revenueId, requestNum));
}

} // namespace results::kept
