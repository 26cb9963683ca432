#include "platform/files/PatientFile.h"

#include <QDir>
#include <QFile>

namespace files {

bool makeOwnerFolder(const QString &base, const QString &relative, QString *made)
{
    const QString path = QDir::cleanPath(QDir(base).filePath(relative));
    if (made)
        *made = path;
    if (!QDir().mkpath(path))
        return false;
    // Each folder from the first under `base` down to the last.
    QString folder = QDir::cleanPath(base);
    for (const QString &part : QDir::cleanPath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        if (!QFile::setPermissions(folder, OwnerOnlyFolder))
            return false;
    }
    return true;
}

bool PatientFile::open(OpenMode mode)
{
    // The temporary file takes a mode from the umask (or from the file it replaces): narrowed
    // while it is still empty.
    if (!QSaveFile::open(mode))
        return false;
    if (!setPermissions(OwnerOnlyFile)) {
        const QString why = errorString();
        cancelWriting();   // the temporary file goes with the object
        setErrorString(why);
        return false;
    }
    return true;
}

bool claim(const QString &path, QString *error)
{
    QFile file(path);
    // An existing file keeps its mode on open: it is narrowed first, then cut.
    if (file.exists() && !file.setPermissions(OwnerOnlyFile)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, OwnerOnlyFile)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool restrict(const QString &path)
{
    return QFile::setPermissions(path, OwnerOnlyFile);
}

} // namespace files
