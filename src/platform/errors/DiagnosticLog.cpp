#include "platform/errors/DiagnosticLog.h"
#include "platform/files/PatientFile.h"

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

// One entry is cut here, so a statement or a text of megabytes cannot push the useful entries
// out of the log at once.
constexpr qsizetype MaxEntrySize = 64 * 1024;

QByteArray capped(QByteArray entry)
{
    if (entry.size() <= MaxEntrySize)
        return entry;
    const qsizetype cut = entry.size();
    const QByteArray note = "    [entry cut at 64 KB of " + QByteArray::number(cut) + " bytes]\n";
    qsizetype keep = MaxEntrySize - note.size() - 1;
    // Never end inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (keep > 0 && (uchar(entry.at(keep)) & 0xc0) == 0x80)
        --keep;
    entry.truncate(keep);
    return entry + "\n" + note;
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

QString logFolder()
{
    const QFileInfo folder(QFileInfo(logPath()).absolutePath());
    QString made;
    return files::makeOwnerFolder(folder.absolutePath(), folder.fileName(), &made) ? made : QString();
}

namespace {

void append(const QString &entry)
{
    const QString path = logPath();
    // The log may hold patients' names and the statements that failed: it is the user's alone,
    // and so is its folder, though another writer made it first or an older log was left open.
    if (logFolder().isEmpty())
        return;
    const QFileInfo info(path);
    if (info.exists() && info.size() > MaxLogSize) {
        const QString backup = path + QLatin1String(".1");
        QFile::remove(backup);
        QFile::rename(path, backup);
    }
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text, files::OwnerOnlyFile))
        return;
    if (!file.setPermissions(files::OwnerOnlyFile))
        return;
    file.write(capped(entry.toUtf8()));
}

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1String("  ");
}

} // namespace

void log(const QString &where, const QString &what)
{
    QString entry = now() + where + QLatin1Char('\n');
    for (const QString &line : what.split(QLatin1Char('\n')))
        entry += QLatin1String("    ") + line + QLatin1Char('\n');
    append(entry);
}

void logLine(const QString &text)
{
    append(now() + text.simplified() + QLatin1Char('\n'));
}

} // namespace errors
