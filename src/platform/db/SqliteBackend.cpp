#include "platform/db/Backend.h"
#include "platform/db/Connection.h"

#include "platform/db/BusyWait.h"
#include "platform/db/TextCheck.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>

namespace db {

namespace {

// SQLite keeps every named database in one file (attached files are limited to ten, and a
// transaction across them is not atomic in WAL mode), so radiology.tbX is the table radiology__tbX.
class SqliteBackend final : public Backend
{
public:
    ~SqliteBackend() override { close(); }

    void open(const Settings &settings) override;
    void close() noexcept override;
    void setBusyTimeout(int milliseconds) override { m_busyTimeout = milliseconds; if (m_wait) m_wait->setTimeout(milliseconds); }
    void setUp(Connection &connection, const Catalog &catalog) override;
    std::unique_ptr<Prepared> prepare(const QString &sql) override;
    Result run(Prepared &statement, const QString &sql, const std::vector<QVariant> &values) override;

    QString translate(const QString &sql) const override;

    // A write transaction takes the write lock at BEGIN: a deferred one that reads first and
    // writes later can fail with "database is locked" without waiting.
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString nowSql() const override { return QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"); }

    Error::Kind classify(int code) const
    {
        switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Error::Kind::Busy;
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

    [[noreturn]] void fail(int code, const QString &sql) const
    {
        const Error::Kind kind = classify(code);
        if (kind == Error::Kind::Busy)
            throw Error(kind, Error::busyText(), sql);
        throw Error(kind, QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
    }

    QStringList createDatabase(const QString &) const override { return {}; }

    static QString physical(const Table &t) { return t.database + QLatin1String("__") + t.name; }
    QString tableName(const Table &t) const override { return physical(t); }
    QString viewName(const View &v) const override { return v.database + QLatin1String("__") + v.name; }
    // LIKE ignores case as the NOCASE columns do, so the plain index on the column serves it while
    // the pattern, bound, begins with no wildcard.
    QString startsWith(const QString &column, const QString &parameter) const override
    {
        return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(column, parameter);
    }
    QString equalsIgnoringCase(const QString &column, const QString &parameter) const override
    {
        return QStringLiteral("%1 = %2").arg(column, parameter);
    }
    // The file sorts an empty value before every other: last in a descending index already.
    QString descendingEmptiesLast() const override { return QStringLiteral("DESC"); }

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

    QString creationOrderColumn(const Column &c) const override
    {
        return c.name + QStringLiteral(" INTEGER");
    }

    // The rowid is given out in the order rows are made; a trigger copies it into the column, so
    // the order survives anything that renumbers rowids, and rows already there take theirs.
    QStringList numberRows(const Table &t, const Column &c, bool existingRows) const override
    {
        const QString table = tableName(t);
        QStringList sql;
        if (existingRows)
            sql << QStringLiteral("UPDATE %1 SET %2 = rowid WHERE %2 IS NULL").arg(table, c.name);
        sql << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_%2_number AFTER INSERT ON %1 FOR EACH ROW "
                              "WHEN NEW.%2 IS NULL BEGIN UPDATE %1 SET %2 = NEW.rowid WHERE rowid = NEW.rowid; END")
                   .arg(table, c.name);
        return sql;
    }

    // Functions are registered on each connection instead (see prepare).
    QStringList createFunction(const SqlFunction &, const Existing &) const override { return {}; }

    QStringList lockSchema() const override { return {}; }   // BEGIN IMMEDIATE holds the file already
    QString versionTable() const override { return QStringLiteral("schema_info"); }
    QStringList createPrerequisites() const override { return {}; }
    Existing inspect(Connection &connection) const override;

    QStringList databases;

private:
    sqlite3 *m_db = nullptr;
    std::unique_ptr<BusyWait> m_wait;
    int m_busyTimeout = 30000;
};

struct SqliteStatement final : Backend::Prepared
{
    ~SqliteStatement() override { sqlite3_finalize(stmt); }
    sqlite3_stmt *stmt = nullptr;
    // A statement mostly returns about as many rows as the last time: the values and their
    // texts are reserved for as many (up to a bound), so a large read does not grow its arrays
    // step by step.
    size_t lastValues = 0;
    size_t lastBytes = 0;
};

void SqliteBackend::open(const Settings &settings)
{
    close();
    // A file the user may not write is opened to read (SQLite falls back by itself). A connection
    // is used by one thread at a time (a thread that needs the database opens its own), so
    // SQLite need not lock it around every call.
    const QByteArray path = settings.path.toUtf8();
    const int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        close();
        throw Error(Error::Kind::ConnectionLost, QStringLiteral("Cannot open the %1: %2").arg(settings.describe(), message));
    }
    sqlite3_extended_result_codes(m_db, 0);
    // Two workstations on one file queue for the write lock instead of failing at once; the
    // wait keeps the window painted and gives up after half a minute.
    m_wait = std::make_unique<BusyWait>(m_busyTimeout);
    sqlite3_busy_handler(m_db, [](void *wait, int count) { return static_cast<BusyWait *>(wait)->tick(count) ? 1 : 0; },
                         m_wait.get());
}

void SqliteBackend::close() noexcept
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_wait.reset();
}

std::unique_ptr<Backend::Prepared> SqliteBackend::prepare(const QString &sql)
{
    auto st = std::make_unique<SqliteStatement>();
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st->stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    // SQLite finds the :names itself, and knows its own quoting and comments.
    const int count = sqlite3_bind_parameter_count(st->stmt);
    for (int i = 1; i <= count; ++i) {
        const char *name = sqlite3_bind_parameter_name(st->stmt, i);
        st->parameters << (name ? QString::fromUtf8(name) : QStringLiteral("?%1").arg(i));
    }
    return st;
}

static void addColumnValue(Cells &cells, sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        cells.addInteger(qint64(sqlite3_column_int64(stmt, i)));
        return;
    case SQLITE_FLOAT:
        cells.addReal(sqlite3_column_double(stmt, i));
        return;
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, i);
        cells.addBytes(Cells::Kind::Bytes, static_cast<const char *>(data), sqlite3_column_bytes(stmt, i));
        return;
    }
    case SQLITE_NULL:
        cells.addNull();
        return;
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        cells.addBytes(Cells::Kind::Text, text, sqlite3_column_bytes(stmt, i));
        return;
    }
    }
}

Backend::Result SqliteBackend::run(Prepared &prepared, const QString &sql, const std::vector<QVariant> &values)
{
    auto &st = static_cast<SqliteStatement &>(prepared);
    sqlite3_stmt *stmt = st.stmt;
    struct Done
    {
        BusyWait *wait;
        ~Done() { wait->finish(); }
    } done{m_wait.get()};
    struct Reset
    {
        sqlite3_stmt *stmt;
        ~Reset()
        {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant value = bindable(values[size_t(i)]);
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = value.isNull() ? sqlite3_bind_null(stmt, i + 1) : sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = value.isNull() ? sqlite3_bind_null(stmt, i + 1) : sqlite3_bind_double(stmt, i + 1, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            if (value.isNull()) {
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            }
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (value.isNull()) {
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            }
            const QByteArray text = storableUtf8(value.toString(), st.parameters.value(i), sql);
            rc = sqlite3_bind_text64(stmt, i + 1, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(rc, sql);
    }
    Result result;
    const int columns = sqlite3_column_count(stmt);
    // Read at every run: a statement SQLite prepared again after a schema change may have others.
    for (int i = 0; i < columns; ++i)
        result.columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    result.values.reserve(std::min<size_t>(st.lastValues, 1u << 20), std::min<size_t>(st.lastBytes, 1u << 24));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                addColumnValue(result.values, stmt, i);
            continue;
        }
        if (rc == SQLITE_DONE)
            break;
        fail(sqlite3_reset(stmt), sql);
    }
    st.lastValues = result.values.size();
    st.lastBytes = result.values.byteSize();
    result.affected = sqlite3_stmt_readonly(stmt) ? 0 : sqlite3_changes64(m_db);
    return result;
}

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
    // Columns of tables only: asked of a view, SQLite compiles the view to name its columns,
    // which at every start costs more than the rest of this together. (A table has a column.)
    const Recordset rs = connection.queryRaw(QStringLiteral(
        "SELECT type, name, NULL AS col FROM sqlite_master WHERE type IN ('index', 'view') UNION ALL "
        "SELECT m.type AS type, m.name AS name, p.name AS col FROM sqlite_master m "
        "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'"));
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
        if (rs.text(r, QStringLiteral("type")) == QLatin1String("view")) {
            e.views.insert(key);
            continue;
        }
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

void SqliteBackend::setUp(Connection &connection, const Catalog &catalog)
{
    databases = catalog.databases;
    // A read-only file keeps the journal it has: changing it would need the write lock.
    if (!sqlite3_db_readonly(m_db, "main")) {
        // Changing the journal takes the write lock, and SQLite answers busy at once, without
        // asking the busy handler, while another workstation opening the same new file is
        // changing it too: wait for that one as for any other writer.
        for (int tries = 0;; ++tries) {
            try {
                connection.executeRaw(QStringLiteral("PRAGMA journal_mode = WAL"));
                break;
            } catch (const Error &e) {
                if (e.kind() != Error::Kind::Busy || !m_wait->tick(tries)) {
                    m_wait->finish();
                    throw;
                }
            }
        }
        m_wait->finish();
    }
    // A committed save is on the disk before the program says so, also if the power fails next:
    // these are a hospital's charges.
    connection.executeRaw(QStringLiteral("PRAGMA synchronous = FULL"));

    sqlite3 *handle = m_db;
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
