/*
 * Builds the connection settings from connection.ini and says in words what is wrong with it.
 * Settings::load checks the file as a whole first, then reads its [database] section, then checks
 * only what the chosen backend needs: the database file for SQLite; port, sslmode and password for
 * the server. A mistake is not thrown but returned in the settings' problem, as a sentence that
 * begins with the file's path, which is why the helpers return fragments such as "is not a file.".
 * The password file reader and the archive login lookup can also be called on their own.
 */
#include "platform/db/Settings.h"
#include "platform/db/PasswordFile.h"
#include "platform/db/ArchiveLogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace db {

// The generic location does not depend on the application's name, so programs with different names
// find the same file.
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

// Only the path is set; the backend and the other fields keep their defaults, and neither the path
// nor an ini file is checked.
Settings Settings::embedded(const QString &path)
{
    Settings s;
    s.path = path;
    return s;
}

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// "~/x" is the user's own folder; any other path must be absolute, since a workstation's
// program may start in any folder.
QString expandedPath(const QString &path)
{
    // mid(1) keeps the slash, so "~/x" becomes the home folder followed by "/x". A form such as
    // "~name/x" is not expanded; it stays relative and is refused by the callers' checks.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// A password file counts only when nobody but its owner can read or change it. It holds the
// password alone; one trailing line end is allowed, as editors add one. Returns the password, or
// sets `problem`.
QString passwordFromFile(const QString &named, QString &problem)
{
    const QString path = expandedPath(named);
    if (QFileInfo(path).isRelative()) {
        problem = QStringLiteral("the password file %1, which is not an absolute path; write it from / (or ~/).")
                      .arg(shown(named));
        return {};
    }
    QFile f(path);
    // Existence is tested before the permissions, because a missing file has no permission bits
    // set and would pass that test, to be reported as unreadable instead.
    if (!f.exists()) {
        problem = QStringLiteral("the password file %1, which does not exist.").arg(shown(path));
        return {};
    }
    // One of these bits is enough to refuse: mode 640 fails, 600 passes. The test comes before the
    // file is opened, so the content of a refused file is not read.
    const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (f.permissions() & open) {
        problem = QStringLiteral("the password file %1, which other users can read; make it readable only by you "
                                 "(chmod 600).")
                      .arg(shown(path));
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("the password file %1, which cannot be read.").arg(shown(path));
        return {};
    }
    QByteArray text = f.readAll();
    // Only one line end is taken off, "\r\n" counting as one. A second one is still there for the
    // next test, which refuses the file. Blanks are kept as part of the password, and an empty
    // file gives an empty password without a problem.
    if (text.endsWith('\n'))
        text.chop(text.endsWith("\r\n") ? 2 : 1);
    if (text.contains('\n')) {
        problem = QStringLiteral("the password file %1, which holds more than one line; it holds the password alone.")
                      .arg(shown(path));
        return {};
    }
    return QString::fromUtf8(text);
}

// iniProblem refuses a file with a key not listed here or in MailKeys, so a new key must be added
// to its list before anything can read it. archive_login is listed although load does not use it,
// because archiveLoginWord reads it from the same section.
const QStringList KnownKeys = {QStringLiteral("backend"), QStringLiteral("path"),     QStringLiteral("host"),
                               QStringLiteral("port"),    QStringLiteral("database"), QStringLiteral("user"),
                               QStringLiteral("options"), QStringLiteral("password_file"),
                               QStringLiteral("cipher_key"), QStringLiteral("archive_login")};

// The result e-mail's server (src/platform/mail).
const QStringList MailKeys = {QStringLiteral("url"), QStringLiteral("user"), QStringLiteral("password_file"),
                              QStringLiteral("ca_file"), QStringLiteral("tls")};

// What is wrong with connection.ini as a whole, before any value is used; empty when nothing.
QString iniProblem(const QString &iniPath, QSettings &ini)
{
    // isFile() follows links, so a link whose target is gone, which load lets through, is reported
    // here.
    const QFileInfo info(iniPath);
    if (!info.isFile())
        return QStringLiteral("is not a file.");
    if (!info.isReadable())
        return QStringLiteral("cannot be read (check its owner and permissions).");
    if (ini.status() == QSettings::AccessError)
        return QStringLiteral("cannot be read.");
    if (ini.status() == QSettings::FormatError)
        return QStringLiteral("is not a settings file of the form [database] and key=value lines.");
    const QStringList keys = ini.allKeys();
    if (keys.isEmpty())
        return QStringLiteral("holds no [database] section with a backend.");
    for (const QString &key : keys) {
        // The key is split at its last slash: "database/port" gives the group "database" and the
        // name "port", while a key outside a section has an empty group. The first key that does
        // not fit ends the check.
        const QString group = key.section(QLatin1Char('/'), 0, -2);
        const QString name = key.section(QLatin1Char('/'), -1);
        if (group == QLatin1String("mail")) {
            if (!MailKeys.contains(name))
                return QStringLiteral("names the unknown key '%1' in [mail]; the keys are %2, in lower case.")
                    .arg(name, MailKeys.join(QStringLiteral(", ")));
            continue;
        }
        if (group != QLatin1String("database"))
            return group.isEmpty() ? QStringLiteral("holds '%1' outside its [database] section.").arg(name)
                                   : QStringLiteral("holds the section [%1]; the sections are [database] and [mail], "
                                                    "in lower case.").arg(group);
        if (!KnownKeys.contains(name))
            return QStringLiteral("names the unknown key '%1'; the keys are %2, in lower case.")
                .arg(name, KnownKeys.join(QStringLiteral(", ")));
    }
    return {};
}

// A value as written; QSettings reads a value with commas as a list.
QString text(const QSettings &ini, const QString &key, const QString &defaultValue = {})
{
    const QVariant value = ini.value(key, defaultValue);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

Settings Settings::load(const QString &iniPath)
{
    Settings s;
    s.path = defaultDatabasePath();
    // exists() follows links and is false for a broken one. Without the second test such a link
    // would pass for a missing file, and a new database would be used in place of the configured
    // one.
    if (!QFileInfo(iniPath).exists() && !QFileInfo(iniPath).isSymLink()) {
        s.createNew = true;
        return s;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    // Returns a copy of the settings as filled so far, with the problem set. It joins the path and
    // the fragment with a blank, so each fragment has to read on from the file's name.
    const auto refuse = [&](const QString &what) {
        s.problem = QStringLiteral("%1 %2").arg(shown(iniPath), what);
        return s;
    };
    if (const QString problem = iniProblem(iniPath, ini); !problem.isEmpty())
        return refuse(problem);
    // A file that sets only the mail server leaves the database where it is without a file.
    if (!ini.childGroups().contains(QStringLiteral("database"))) {
        s.createNew = true;
        return s;
    }

    ini.beginGroup(QStringLiteral("database"));
    // Case and blanks around the name do not matter here, unlike in the keys, and a section
    // without a backend means SQLite.
    const QString backend = text(ini, QStringLiteral("backend"), QStringLiteral("sqlite")).trimmed().toLower();
    if (backend == QLatin1String("postgres") || backend == QLatin1String("postgresql"))
        s.backend = Backend::Postgres;
    else if (backend != QLatin1String("sqlite"))
        return refuse(QStringLiteral("names the backend '%1'; use sqlite or postgres.").arg(backend));
    s.path = expandedPath(text(ini, QStringLiteral("path"), s.path));
    s.host = text(ini, QStringLiteral("host"), QStringLiteral("localhost"));
    bool portIsNumber = false;
    s.port = text(ini, QStringLiteral("port"), QStringLiteral("5432")).toInt(&portIsNumber);
    s.database = text(ini, QStringLiteral("database"), QStringLiteral("imaging"));
    s.user = text(ini, QStringLiteral("user"));
    s.options = text(ini, QStringLiteral("options"));
    const QString passwordFile = text(ini, QStringLiteral("password_file"));
    const QString cipherKey = text(ini, QStringLiteral("cipher_key"), s.cipherKey);
    ini.endGroup();

    // The cipher works letter by letter on the key, so a key must have at least one letter.
    if (cipherKey.trimmed().isEmpty())
        return refuse(QStringLiteral("names an empty cipher_key; leave the key out for the default, or name one."));
    s.cipherKey = cipherKey.trimmed();

    // The embedded database needs nothing further, so a wrong port or password file is not
    // reported for it. createNew is set only on the returns above that found no [database]
    // section; a path named here must therefore already exist, and a mistyped one is not replaced
    // by an empty database.
    if (s.backend == Backend::Sqlite) {
        if (QFileInfo(s.path).isRelative())
            return refuse(QStringLiteral("names the database file %1, which is not an absolute path.").arg(shown(s.path)));
        if (!QFileInfo(s.path).isFile())
            return refuse(QStringLiteral("names the database file %1, which does not exist. Correct the path (is its "
                                         "drive mounted?), or remove connection.ini to use a new demo database.")
                              .arg(shown(s.path)));
        return s;
    }
    // Text such as "54x" fails the conversion and leaves 0 in s.port, so the message quotes the
    // value as written. The group is closed by now, hence the full key "database/port".
    if (!portIsNumber || s.port <= 0 || s.port > 65535)
        return refuse(QStringLiteral("names the port '%1'; a port is a number from 1 to 65535.")
                          .arg(text(ini, QStringLiteral("database/port"))));
    // Without sslmode libpq would fall back to plain text unchecked; a site that trusts its
    // network says sslmode=disable itself.
    if (!s.options.contains(QLatin1String("sslmode")))
        s.options += QLatin1String(s.options.isEmpty() ? "" : ";") + QLatin1String("sslmode=verify-full");

    s.passwordFile = passwordFile.isEmpty() ? QString() : expandedPath(passwordFile);
    s.password = qEnvironmentVariable("IMAGING_DB_PASSWORD");
    // The environment wins, and the password file is then not opened, so a fault in it does not
    // refuse the settings. A variable that is set but empty counts as not set. With neither source
    // the password stays empty and passwordFrom keeps its default.
    if (!s.password.isEmpty()) {
        s.passwordFrom = PasswordFrom::Environment;
    } else if (!passwordFile.isEmpty()) {
        QString problem;
        s.password = passwordFromFile(passwordFile, problem);
        // The problem decides, not the password, since an empty file is accepted and gives an
        // empty password.
        if (!problem.isEmpty())
            return refuse(QStringLiteral("names %1").arg(problem));
        s.passwordFrom = PasswordFrom::File;
    }
    return s;
}

// Gives other code the same rules for a password file as load uses. `problem` is written only on
// failure, so pass it in empty and test it afterwards; an empty result alone does not mean an
// error.
QString readPasswordFile(const QString &named, QString &problem)
{
    return passwordFromFile(named, problem);
}

// Names the place and the user but leaves out the password.
QString Settings::describe() const
{
    if (backend == Backend::Sqlite)
        return QStringLiteral("embedded database %1").arg(QDir::toNativeSeparators(path));
    return QStringLiteral("server %1:%2/%3 as %4").arg(host).arg(port).arg(database, user);
}

// Reads the file afresh and without load's checks, so it also answers for a file that load
// refuses. A missing file and a missing key both give an empty text.
QString archiveLoginWord(const QString &iniPath)
{
    if (!QFileInfo(iniPath).isFile())
        return {};
    QSettings ini(iniPath, QSettings::IniFormat);
    return text(ini, QStringLiteral("database/archive_login")).trimmed();
}

} // namespace db
