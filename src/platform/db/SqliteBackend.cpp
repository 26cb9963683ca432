#include "platform/db/Backend.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

// SQLite keeps every named database in one file (attached files are limited to ten, and a
// transaction across them is not atomic in WAL mode), so radiology.tbX is the table radiology__tbX.
class SqliteBackend final : public Backend
{
public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    void configure(QSqlDatabase &handle, const Settings &settings) const override
    {
        handle.setDatabaseName(settings.path);
        // Two workstations on one file queue for the write lock instead of failing at once.
        handle.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    }

    void prepare(Connection &connection, const Catalog &catalog) override;

    QString translate(const QString &sql) const override;

    // A write transaction takes the write lock at BEGIN: a deferred one that reads first and
    // writes later can fail with "database is locked" without waiting.
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString nowSql() const override { return QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"); }

    Error::Kind classify(const QSqlError &error) const override
    {
        // Qt's driver marks every failed step as a connection error; the SQLite code tells.
        const int code = error.nativeErrorCode().toInt() & 0xff;
        switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Error::Kind::Serialization;
        case SQLITE_CONSTRAINT:
            return Error::Kind::Constraint;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Error::Kind::ConnectionLost;
        default:
            return Error::Kind::Sql;
        }
    }

    QStringList createDatabase(const QString &) const override { return {}; }

    static QString physical(const Table &t) { return t.database + QLatin1String("__") + t.name; }
    QString tableName(const Table &t) const override { return physical(t); }

    QString columnType(Type type) const override
    {
        switch (type) {
        case Type::Text: return QStringLiteral("TEXT COLLATE NOCASE");
        case Type::Integer: return QStringLiteral("INTEGER");
        case Type::Money: return QStringLiteral("NUMERIC");
        case Type::Real: return QStringLiteral("REAL");
        case Type::Date:
        case Type::DateTime: return QStringLiteral("TEXT");
        case Type::Blob: return QStringLiteral("BLOB");
        }
        return {};
    }

    QString identityColumn(const Column &c) const override
    {
        return c.name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }

    // Functions are registered on each connection instead (see prepare).
    QStringList createFunction(const SqlFunction &, const Existing &) const override { return {}; }

    QStringList lockSchema() const override { return {}; }   // BEGIN IMMEDIATE holds the file already
    QString versionTable() const override { return QStringLiteral("schema_info"); }
    QStringList createPrerequisites() const override { return {}; }
    Existing inspect(Connection &connection) const override;

    QStringList databases;
};

// database.table -> database__table, outside quoted text. A name with dbo between is accepted too.
QString SqliteBackend::translate(const QString &sql) const
{
    if (databases.isEmpty())
        return sql;
    static thread_local QHash<QString, QRegularExpression> patterns;
    const QString key = databases.join(QLatin1Char('|'));
    auto it = patterns.find(key);
    if (it == patterns.end())
        it = patterns.insert(key, QRegularExpression(QStringLiteral("\\b(%1)\\s*\\.\\s*(?:dbo\\s*\\.\\s*)?(?=[A-Za-z_])").arg(key),
                                                     QRegularExpression::CaseInsensitiveOption));
    const QRegularExpression &pattern = *it;
    return mapUnquoted(sql, [&pattern](const QString &plain) {
        QString out = plain;
        out.replace(pattern, QStringLiteral("\\1__"));
        return out;
    });
}

Existing SqliteBackend::inspect(Connection &connection) const
{
    Existing e;
    const Recordset rs = connection.queryRaw(QStringLiteral(
        "SELECT m.type AS type, m.name AS name, p.name AS col FROM sqlite_master m "
        "LEFT JOIN pragma_table_info(m.name) p ON m.type = 'table' WHERE m.type IN ('table', 'index')"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString name = rs.text(r, QStringLiteral("name")).toLower();
        if (rs.text(r, QStringLiteral("type")) == QLatin1String("index")) {
            e.indexes.insert(name);
            continue;
        }
        if (name == QLatin1String("schema_info"))
            e.versionTable = true;
        // radiology__tbnote is the table radiology.tbnote.
        const qsizetype split = name.indexOf(QLatin1String("__"));
        if (split > 0)
            e.databases.insert(name.left(split));
        const QString key = split > 0 ? name.left(split) + QLatin1Char('.') + name.mid(split + 2) : name;
        e.columns[key].insert(rs.text(r, QStringLiteral("col")).toLower());
    }
    return e;
}

struct FunctionContext
{
    QByteArray sql;
    int arguments;
};

void runFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *f = static_cast<const FunctionContext *>(sqlite3_user_data(ctx));
    sqlite3 *handle = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, f->sql.constData(), int(f->sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
        return;
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(stmt, i + 1, argv[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
    sqlite3_finalize(stmt);
}

void SqliteBackend::prepare(Connection &connection, const Catalog &catalog)
{
    databases = catalog.databases;
    connection.executeRaw(QStringLiteral("PRAGMA journal_mode = WAL"));
    connection.executeRaw(QStringLiteral("PRAGMA synchronous = NORMAL"));

    const QVariant v = connection.handle().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw Error(Error::Kind::ConnectionLost, QStringLiteral("The SQLite driver gave no handle."));
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.data());
    for (const SqlFunction &f : catalog.functions()) {
        // A body is written for PostgreSQL ($1); SQLite numbers its parameters ?1.
        QString body = translate(f.body);
        body.replace(QRegularExpression(QStringLiteral("\\$(\\d+)")), QStringLiteral("?\\1"));
        if (!body.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            body = QStringLiteral("SELECT ") + body;
        auto *context = new FunctionContext{body.toUtf8(), int(f.arguments.size())};
        const QByteArray name = (f.database + QLatin1String("__") + f.name).toUtf8();
        const int rc = sqlite3_create_function_v2(handle, name.constData(), context->arguments, SQLITE_UTF8, context,
                                                  runFunction, nullptr, nullptr,
                                                  [](void *p) { delete static_cast<FunctionContext *>(p); });
        if (rc != SQLITE_OK)
            throw Error(Error::Kind::Sql, QStringLiteral("Cannot register function %1").arg(f.qualified()));
    }
}

} // namespace

std::unique_ptr<Backend> makeSqliteBackend()
{
    return std::make_unique<SqliteBackend>();
}

} // namespace db
