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

    QVariant bindable(const QVariant &value) const override
    {
        // Dates are stored as ISO text, which sorts and compares as the dates do.
        switch (value.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid())
                return QVariant(QMetaType::fromType<QString>());
            return dt.time().msec() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                    : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType::fromType<QString>());
        }
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        default:
            if (value.metaType() == QMetaType::fromType<Money>())
                return value.value<Money>().toDbText();
            return value;
        }
    }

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

    static QString columnSql(const Column &c)
    {
        QString type;
        switch (c.type) {
        case Type::Text: type = QStringLiteral("TEXT COLLATE NOCASE"); break;
        case Type::Integer: type = QStringLiteral("INTEGER"); break;
        case Type::Money: type = QStringLiteral("NUMERIC"); break;
        case Type::Real: type = QStringLiteral("REAL"); break;
        case Type::Date: type = QStringLiteral("TEXT"); break;
        case Type::DateTime: type = QStringLiteral("TEXT"); break;
        case Type::Blob: type = QStringLiteral("BLOB"); break;
        }
        QString sql = c.name + QLatin1Char(' ') + type;
        if (c.identity)
            return c.name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        if (c.notNull)
            sql += QStringLiteral(" NOT NULL");
        if (c.defaultValue.isValid())
            sql += QStringLiteral(" DEFAULT ") + literal(c.defaultValue);
        return sql;
    }

    QStringList createTable(const Table &t) const override
    {
        QStringList parts;
        bool identity = false;
        for (const Column &c : t.columns) {
            parts << columnSql(c);
            identity = identity || c.identity;
        }
        if (!t.primaryKey.isEmpty() && !identity)
            parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
        return {QStringLiteral("CREATE TABLE %1 (%2)").arg(physical(t), parts.join(QStringLiteral(", ")))};
    }

    QString addColumn(const Table &t, const Column &c) const override
    {
        // SQLite cannot add a NOT NULL column without a default to a table that has rows.
        Column added = c;
        if (added.notNull && !added.defaultValue.isValid())
            added.notNull = false;
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(physical(t), columnSql(added));
    }

    QString createIndex(const Table &t, const Index &i) const override
    {
        return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
            .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), indexName(t, i), physical(t),
                 i.columns.join(QStringLiteral(", ")));
    }

    QStringList createFunction(const SqlFunction &) const override { return {}; }   // registered per connection

    bool tableExists(Connection &connection, const Table &t) const override
    {
        return !connection.queryRaw(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"),
                                     {{QStringLiteral(":name"), physical(t)}})
                    .empty();
    }

    QSet<QString> columnNames(Connection &connection, const Table &t) const override
    {
        const Recordset rs = connection.queryRaw(QStringLiteral("SELECT name FROM pragma_table_info(:name)"),
                                                 {{QStringLiteral(":name"), physical(t)}});
        QSet<QString> names;
        for (int r = 0; r < rs.count(); ++r)
            names.insert(rs.text(r, QStringLiteral("name")).toLower());
        return names;
    }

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
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype quote = sql.indexOf(QLatin1Char('\''), i);
        QString plain = sql.mid(i, quote < 0 ? -1 : quote - i);
        plain.replace(*it, QStringLiteral("\\1__"));
        out += plain;
        if (quote < 0)
            break;
        qsizetype end = quote + 1;
        while (end < sql.size()) {
            if (sql[end] == QLatin1Char('\'')) {
                if (end + 1 < sql.size() && sql[end + 1] == QLatin1Char('\'')) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        out += sql.mid(quote, end - quote + 1);
        i = end + 1;
    }
    return out;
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
