#pragma once
#include <QString>

namespace db {

// Where the program's data lives: the embedded file (the default) or a database server.
// Read from connection.ini in the user's config directory, group [database]: backend (sqlite or
// postgres), path, host, port, database, user, options, password_file, cipher_key. The server password is
// never written there: it comes from IMAGING_DB_PASSWORD or from a file readable only by the user.
struct Settings
{
    enum class Backend { Sqlite, Postgres };

    Backend backend = Backend::Sqlite;
    QString path;              // SQLite file
    QString host;              // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;          // never logged, never shown
    // Where the password came from, so a refused one is corrected where it was read.
    enum class PasswordFrom { Nowhere, Environment, File };
    PasswordFrom passwordFrom = PasswordFrom::Nowhere;
    QString passwordFile;      // password_file as connection.ini names it
    QString options;           // server connect options, "key=value;key=value" (sslmode=require)
    // The key of the cipher in which verification dialogs send a typed password to the verify
    // procedure (modEncryption); every workstation of a hospital and its database agree on it.
    QString cipherKey = QStringLiteral("ZEPHYRQUANTOL");
    // Why these settings cannot be used (a broken connection.ini, an unsafe password file); a
    // connection refuses them, and nothing is created.
    QString problem;
    // The embedded file may be made here, with the demo hospital: only the default file, and
    // only when no connection.ini names a database (there is none, or it sets only [mail]). A
    // file named anywhere else must exist already, so a mistyped or unmounted path never turns
    // into a new hospital nobody else sees.
    bool createNew = false;

    // Never throws: a connection.ini that cannot be used comes back with `problem` set.
    static Settings load(const QString &iniPath = defaultIniPath());
    static QString defaultIniPath();
    static QString defaultDatabasePath();
    // An existing embedded file (tests, benchmarks); createNew is left off.
    static Settings embedded(const QString &path);
    // "embedded database <file>" or "server <host>:<port>/<database> as <user>"; no password.
    QString describe() const;
};

} // namespace db
