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

// A password file counts only when nobody but its owner can read or change it. Returns the
// password, or sets `problem`.
static QString readPasswordFile(const QString &path, QString &problem)
{
    QFile f(path);
    if (!f.exists()) {
        problem = QStringLiteral("the password file %1 does not exist.").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (f.permissions() & open) {
        problem = QStringLiteral("the password file %1 can be read by other users; make it readable only by you "
                                 "(chmod 600).")
                      .arg(QDir::toNativeSeparators(path));
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("the password file %1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return {};
    }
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
    const QString backend = ini.value(QStringLiteral("backend"), QStringLiteral("sqlite")).toString().toLower();
    if (backend == QLatin1String("postgres") || backend == QLatin1String("postgresql"))
        s.backend = Backend::Postgres;
    else if (backend != QLatin1String("sqlite"))
        s.problem = QStringLiteral("%1 names the backend '%2'; use sqlite or postgres.")
                        .arg(QDir::toNativeSeparators(iniPath), backend);
    s.path = ini.value(QStringLiteral("path"), s.path).toString();
    s.host = ini.value(QStringLiteral("host"), QStringLiteral("localhost")).toString();
    s.port = ini.value(QStringLiteral("port"), 5432).toInt();
    s.database = ini.value(QStringLiteral("database"), QStringLiteral("imaging")).toString();
    s.user = ini.value(QStringLiteral("user")).toString();
    s.options = ini.value(QStringLiteral("options")).toString();
    const QString passwordFile = ini.value(QStringLiteral("password_file")).toString();
    ini.endGroup();

    s.password = qEnvironmentVariable("IMAGING_DB_PASSWORD");
    if (s.password.isEmpty() && !passwordFile.isEmpty() && s.problem.isEmpty())
        s.password = readPasswordFile(passwordFile, s.problem);
    return s;
}

QString Settings::describe() const
{
    if (backend == Backend::Sqlite)
        return QStringLiteral("embedded database %1").arg(QDir::toNativeSeparators(path));
    return QStringLiteral("server %1:%2/%3 as %4").arg(host).arg(port).arg(database, user);
}

} // namespace db
