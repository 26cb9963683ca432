#include "platform/db/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace db {

QString Settings::defaultIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/imaging-client/connection.ini");
}

QString Settings::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QLatin1String("/imaging-client/imaging.sqlite");
}

Settings Settings::embedded(const QString &path)
{
    Settings s;
    s.path = path;
    return s;
}

// A password file counts only when nobody but its owner can read it.
static QString readPasswordFile(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !f.exists())
        return {};
    const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (f.permissions() & open)
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

Settings Settings::load(const QString &iniPath)
{
    Settings s;
    s.path = defaultDatabasePath();
    if (!QFileInfo::exists(iniPath))
        return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    const QString backend = ini.value(QStringLiteral("backend"), QStringLiteral("sqlite")).toString();
    s.backend = backend.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0 ? Backend::Postgres
                                                                                     : Backend::Sqlite;
    s.path = ini.value(QStringLiteral("path"), s.path).toString();
    s.host = ini.value(QStringLiteral("host"), QStringLiteral("localhost")).toString();
    s.port = ini.value(QStringLiteral("port"), 5432).toInt();
    s.database = ini.value(QStringLiteral("database"), QStringLiteral("imaging")).toString();
    s.user = ini.value(QStringLiteral("user")).toString();
    const QString passwordFile = ini.value(QStringLiteral("password_file")).toString();
    ini.endGroup();

    s.password = qEnvironmentVariable("IMAGING_DB_PASSWORD");
    if (s.password.isEmpty())
        s.password = readPasswordFile(passwordFile);
    return s;
}

QString Settings::describe() const
{
    if (backend == Backend::Sqlite)
        return QStringLiteral("embedded database %1").arg(QDir::toNativeSeparators(path));
    return QStringLiteral("server %1:%2/%3 as %4").arg(host).arg(port).arg(database, user);
}

} // namespace db
