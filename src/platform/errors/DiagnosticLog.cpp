#include "platform/errors/DiagnosticLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace errors {

namespace {

QString overridePath;

// Past this size the log starts again and the older entries move to one backup file, so a
// fault that repeats every second cannot fill the disk.
constexpr qint64 MaxLogSize = 1024 * 1024;

QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QLatin1String("/imaging-client/diagnostics.log");
}

} // namespace

QString logPath()
{
    return overridePath.isEmpty() ? defaultPath() : overridePath;
}

void setLogPath(const QString &path)
{
    overridePath = path;
}

void log(const QString &where, const QString &what)
{
    const QString path = logPath();
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    if (info.exists() && info.size() > MaxLogSize) {
        const QString backup = path + QLatin1String(".1");
        QFile::remove(backup);
        QFile::rename(path, backup);
    }
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QString entry = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1String("  ") + where
                    + QLatin1Char('\n');
    for (const QString &line : what.split(QLatin1Char('\n')))
        entry += QLatin1String("    ") + line + QLatin1Char('\n');
    file.write(entry.toUtf8());
}

} // namespace errors
