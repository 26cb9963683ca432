#pragma once
#include <QString>

namespace db {

// Where the program's data lives: the embedded file (the default) or a database server.
// Read from connection.ini in the user's config directory. The server password is never
// written there: it comes from IMAGING_DB_PASSWORD or from a file readable only by the user.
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
    QString options;           // PostgreSQL connect options, e.g. search_path; ours only

    static Settings load(const QString &iniPath = defaultIniPath());
    static QString defaultIniPath();
    static QString defaultDatabasePath();
    static Settings embedded(const QString &path);
    // "embedded database <file>" or "server <host>:<port>/<database> as <user>"; no password.
    QString describe() const;
};

} // namespace db
