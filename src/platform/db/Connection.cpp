#include "platform/db/Connection.h"
#include "platform/db/NameValues.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/Backend.h"
#include "platform/db/LoadedRows.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <mutex>
#include <QSet>
#include <QtDebug>
#include <stdexcept>
#include <limits>

namespace db {

StatementObserver &statementObserver()
{
    static StatementObserver observer;
    return observer;
}

namespace {

WriteRecorder *recorder = nullptr;

// A statement that may change rows, by its first word; a statement of the schema changes none,
// whatever count the backend still holds from the one before.
bool changesRows(const QString &sql)
{
    static const QRegularExpression verb(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE|WITH)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return verb.match(sql).hasMatch();
}

} // namespace

WriteRecorder::WriteRecorder()
{
    if (recorder)
        throw std::logic_error("one statement recorder at a time");
    recorder = this;
}

WriteRecorder::~WriteRecorder()
{
    recorder = nullptr;
}

WriteRecorder *WriteRecorder::current()
{
    return recorder;
}

// One statement as this connection runs it: its text for the backend, its parameters, and
// once run, the backend's prepared statement.
struct Connection::Statement
{
    QString sql;
    QString followUp;
    QStringList backendColumns;      // result columns as the backend names them...
    QStringList columns;             // ...and as the caller sees them
    std::vector<int> nameColumns;    // the columns that hold a name, given as typed
    std::optional<QStringList> nameParameters; // the values that go to a name, kept stored
    std::unique_ptr<Backend::Prepared> prepared;
};

// Enough for every statement a window runs; a connection that runs more starts over.
static constexpr size_t MaxPreparedStatements = 256;

Connection::Connection(const Settings &settings, const Catalog &catalog)
    : m_settings(settings)
    , m_catalog(catalog)
    , m_backend(Backend::make(settings.backend))
{
    if (!settings.problem.isEmpty())
        throw Error(Error::Kind::ConnectionLost, QStringLiteral("Cannot open the %1: %2").arg(settings.describe(), settings.problem));
    open();
}

namespace {
void forgetCompared(const Connection *c);
}

Connection::~Connection()
{
    if (m_depth > 0)
        rollback();
    forgetCompared(this);
    close();
}

void Connection::open()
{
    m_backend->open(m_settings);
    try {
        m_backend->setUp(*this, m_catalog);
    } catch (...) {
        close();
        throw;
    }
}

// Statements first, then the connection they were prepared on.
void Connection::close() noexcept
{
    m_statements.clear();
    m_backend->close();
}

void Connection::reconnectIfLost()
{
    if (!m_backend->lost())
        return;
    if (m_depth > 0)
        throw Error::lost(Error(Error::Kind::ConnectionLost, QStringLiteral("The server session ended within the transaction.")),
                          saving());
    close();
    open();
    // The new server session starts from the server's defaults: the time-out set on the lost
    // one goes on.
    if (m_commandTimeout > 0)
        setCommandTimeout(m_commandTimeout);
}

QString Connection::translated(const QString &sql)
{
    auto it = m_translated.constFind(sql);
    if (it != m_translated.constEnd())
        return *it;
    return *m_translated.insert(sql, m_backend->translate(sql));
}

Connection::Statement &Connection::statement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return *it->second;
    if (m_statements.size() >= MaxPreparedStatements)
        clearStatements();
    auto st = std::make_unique<Statement>();
    st->sql = sql;
    st->prepared = m_backend->prepare(sql);
    st->followUp = m_backend->followUp(sql);
    return *m_statements.emplace(sql, std::move(st)).first->second;
}

void Connection::clearStatements()
{
    m_statements.clear();
    m_backend->forgetPrepared();
}

static const QVariant *findParam(const Params &params, const QString &name)
{
    for (const auto &[given, value] : params)
        if (given == name || (!given.startsWith(QLatin1Char(':')) && name.mid(1) == given))
            return &value;
    return nullptr;
}

// A statement belongs to a save while a transaction other than a read-only scope's is open;
// anything else is a read.
bool Connection::saving() const
{
    return m_depth > 0 && !m_readOnly;
}

Recordset Connection::run(const QString &sql, const Params &params, int *affected, bool forValues)
{
    // Only repaints and timers run while a statement waits for a busy file; one of them that
    // reaches for the database meanwhile finds it busy.
    if (m_running)
        throw Error(Error::Kind::Busy, Error::busyText(), sql);
    if (m_depth > 0 && m_failed)
        throw Error(*m_failed, QStringLiteral("An earlier statement of this save failed, so the save can only be rolled back."),
                    sql);
    if (statementObserver())
        statementObserver()(sql, params);
    try {
        reconnectIfLost();
        int changed = 0;
        Recordset rows;
        if (!forValues) {
            rows = send(sql, params, &changed);
        } else {
            Statement once;
            once.sql = sql;
            once.prepared = m_backend->prepareForValues(sql);
            once.followUp = m_backend->followUp(sql);
            rows = send(once, params, &changed);
        }
        if (affected)
            *affected = changed;
        if (recorder && changed > 0 && changesRows(sql)) {
            if (m_depth > 0)
                m_uncommitted.push_back({sql, params, changed});
            else
                recorder->add({sql, params, changed});
        }
        return rows;
    } catch (const Error &e) {
        if (m_depth > 0)
            m_failed = e.kind();
        if (e.kind() == Error::Kind::ConnectionLost && m_backend->lost() && e.driverText().isEmpty())
            throw Error::lost(e, saving());
        throw;
    }
}

Recordset Connection::send(const QString &sql, const Params &params, int *affected)
{
    return send(statement(sql), params, affected);
}

Recordset Connection::send(Statement &st, const Params &params, int *affected)
{
    const QString &sql = st.sql;
    const QStringList &names = st.prepared->parameters;
    if (!st.nameParameters)
        st.nameParameters = nameParameters(m_catalog, sql);
    std::vector<QVariant> values;
    values.reserve(size_t(names.size()));
    for (const QString &name : names) {
        const QVariant *value = findParam(params, name);
        if (!value)
            throw Error(Error::Kind::Sql, QStringLiteral("No value was given for %1.").arg(name), sql);
        values.push_back(*value);
        // A name goes to the database in its stored form, whoever typed or read it.
        if (value->typeId() == QMetaType::QString && st.nameParameters->contains(name, Qt::CaseInsensitive))
            values.back() = value->toString().replace(QLatin1Char('\''), QLatin1Char('`'));
    }
    Backend::Result result;
    {
        m_running = true;
        struct Done
        {
            bool &running;
            ~Done() { running = false; }
        } done{m_running};
        result = m_backend->run(*st.prepared, st.sql, values);
    }
    if (affected)
        *affected = int(result.affected);
    if (result.columns != st.backendColumns) {
        st.columns = m_backend->columnNames(st.sql, result.columns);
        st.backendColumns = result.columns;
        st.nameColumns = nameColumns(m_catalog, st.columns);
    }
    // A name comes back as it was typed, for every box, list, page and message that shows it.
    if (!st.nameColumns.empty() && !result.columns.isEmpty()) {
        const size_t width = size_t(result.columns.size());
        for (size_t row = 0; row * width < result.values.size(); ++row)
            for (const int column : st.nameColumns)
                result.values.replaceInText(row * width + size_t(column), '`', '\'');
    }
    const QStringList columns = result.columns.isEmpty() ? QStringList() : st.columns;
    const QString followUp = st.followUp;
    if (!followUp.isEmpty())
        send(followUp, {}, nullptr);
    return Recordset::fromCells(columns, std::move(result.values));
}

namespace {

// The tables that windows load as records, and the tables each connection's open
// transaction compared, by their database.table names in lower case. Connections of several
// threads (workstations in one process) read and write them.
std::mutex loadedRowsLock;
QSet<QString> loadedTables;
std::map<const Connection *, QSet<QString>> comparedTables;
// The connections putting rows in place (RowsPutInPlace), with how many are open on each.
std::map<const Connection *, int> puttingInPlace;

void forgetCompared(const Connection *c)
{
    const std::lock_guard lock(loadedRowsLock);
    comparedTables.erase(c);
}

// The table of a statement that would rewrite rows windows load as records without their
// comparison in the connection's transaction; none for any other statement.
const Table *uncompared(const Connection &c, const QString &sql)
{
    const std::optional<Overwrite> overwrite = overwriteOf(sql);
    if (!overwrite)
        return nullptr;
    const Table *t = c.catalog().findTable(overwrite->table);
    if (!t)
        return nullptr;
    const QString name = t->qualified().toLower();
    {
        const std::lock_guard lock(loadedRowsLock);
        if (!loadedTables.contains(name) || puttingInPlace.count(&c))
            return nullptr;
        const auto done = comparedTables.find(&c);
        if (c.inTransaction() && done != comparedTables.end() && done->second.contains(name))
            return nullptr;
    }
    // Counters move under every window that shows the record; they are no save of it.
    if (!overwrite->deletes && std::all_of(overwrite->columns.begin(), overwrite->columns.end(), [t](const QString &col) {
            const Column *column = t->column(col);
            return column && column->counter;
        }))
        return nullptr;
    return t;
}

// Runs a statement; one that rewrites rows a window loaded without their comparison throws Error
// and changes nothing. One that finds no row to change overwrites nothing, and runs.
template <class Run>
Recordset withoutUncomparedRewrite(Connection &c, const QString &sql, Run &&run)
{
    int changed = 0;
    const Table *t = uncompared(c, sql);
    if (!t)
        return run(&changed);
    Transaction tx(c);
    Recordset rows = run(&changed);
    if (changed > 0)
        throw Error(Error::Kind::Sql,
                    QStringLiteral("The save would rewrite rows of %1 without comparing them with what its window "
                                   "loaded, so nothing was saved.")
                        .arg(t->qualified()),
                    sql);
    tx.commit();
    return rows;
}

} // namespace

std::optional<Overwrite> overwriteOf(const QString &sql)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*(?:(UPDATE)\\s+([\\w.%\\[\\]\"]+)(?:\\s+(?!SET\\b)\\w+)?\\s+SET\\s|(DELETE)\\s+FROM\\s+([\\w.%\\[\\]\"]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ends(QStringLiteral("^(WHERE|FROM|RETURNING)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    const auto bare = [](QString name) {
        name.remove(QLatin1Char('"'));
        name.remove(QLatin1Char('['));
        name.remove(QLatin1Char(']'));
        return name.trimmed();
    };
    if (!m.captured(3).isEmpty())
        return Overwrite{bare(m.captured(4)), {}, true};
    Overwrite found{bare(m.captured(2)), {}, false};
    // The SET list, up to its WHERE outside parentheses and quotes.
    QStringList assignments{QString()};
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = m.capturedEnd(); i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && depth == 0 && !sql[i - 1].isLetterOrNumber() && sql[i - 1] != QLatin1Char('_')
            && ends.match(QStringView(sql).mid(i, 10)).hasMatch())
            break;
        if (!quoted && ch == QLatin1Char('('))
            ++depth;
        if (!quoted && ch == QLatin1Char(')'))
            --depth;
        if (!quoted && depth == 0 && ch == QLatin1Char(',')) {
            assignments << QString();
            continue;
        }
        assignments.last() += ch;
    }
    for (const QString &a : assignments) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString column = bare(a.left(eq)).section(QLatin1Char('.'), -1);
        if (column.compare(bare(a.mid(eq + 1)).section(QLatin1Char('.'), -1), Qt::CaseInsensitive) != 0)
            found.columns << column;
    }
    return found;
}

void loadedAsRecords(const Table &table)
{
    const std::lock_guard lock(loadedRowsLock);
    loadedTables.insert(table.qualified().toLower());
}

bool isLoadedAsRecords(const Table &table)
{
    const std::lock_guard lock(loadedRowsLock);
    return loadedTables.contains(table.qualified().toLower());
}

void compared(Connection &c, const QString &table)
{
    if (!c.inTransaction())
        throw Error(Error::Kind::Sql, QStringLiteral("A record is compared inside the transaction of its save."));
    const Table *t = c.catalog().findTable(table);
    const std::lock_guard lock(loadedRowsLock);
    comparedTables[&c].insert((t ? t->qualified() : table).toLower());
}

RowsPutInPlace::RowsPutInPlace(Connection &c)
    : m_connection(c)
{
    const std::lock_guard lock(loadedRowsLock);
    ++puttingInPlace[&c];
}

RowsPutInPlace::~RowsPutInPlace()
{
    const std::lock_guard lock(loadedRowsLock);
    if (--puttingInPlace[&m_connection] == 0)
        puttingInPlace.erase(&m_connection);
}

Recordset Connection::query(const QString &sql, const Params &params)
{
    return withoutUncomparedRewrite(*this, sql, [&](int *changed) { return run(translated(sql), params, changed); });
}

Recordset Connection::queryForValues(const QString &sql, const Params &params)
{
    return withoutUncomparedRewrite(*this, sql, [&](int *changed) { return run(translated(sql), params, changed, true); });
}

int Connection::execute(const QString &sql, const Params &params)
{
    int affected = 0;
    withoutUncomparedRewrite(*this, sql, [&](int *changed) {
        Recordset rows = run(translated(sql), params, changed);
        affected = *changed;
        return rows;
    });
    return affected;
}

Recordset Connection::queryRaw(const QString &sql, const Params &params)
{
    return run(sql, params, nullptr);
}

int Connection::executeRaw(const QString &sql, const Params &params)
{
    int affected = 0;
    run(sql, params, &affected);
    return affected;
}

Recordset Connection::call(const QString &procedure, const Arguments &arguments)
{
    const Procedure *p = m_catalog.findProcedure(procedure);
    if (!p)
        throw Error(Error::Kind::Sql, QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    if (m_recordCalls)
        m_calls.push_back(ProcedureCall{procedure, arguments.values()});
    return (*p)(*this, arguments);
}

QDateTime Connection::serverNow()
{
    if (m_fixedNow.isValid())
        return m_fixedNow;
    const Recordset rs = queryRaw(m_backend->nowSql());
    return rs.dateTime(0, rs.columns().value(0));
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = qMax(0, seconds);
    // set_config is the same setting as SET, through a query with a bound value.
    if (m_settings.backend == Settings::Backend::Postgres)
        queryRaw(QStringLiteral("SELECT set_config('statement_timeout', :ms, false)"),
                 {{QStringLiteral(":ms"), QString::number(qint64(m_commandTimeout) * 1000)}});
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_backend->setBusyTimeout(milliseconds);
}

QString Connection::checkedTable(const QString &name) const
{
    const Table *t = m_catalog.findTable(name);
    if (!t)
        throw Error(Error::Kind::Sql, QStringLiteral("'%1' is not a table of this database.").arg(name));
    return t->qualified();
}

std::optional<qint64> Connection::takeCounter(const QString &table, const QString &column, const QString &where,
                                              const Params &params)
{
    const Table *t = m_catalog.findTable(table);
    if (!t || !t->column(column) || !t->column(column)->counter)
        throw Error(Error::Kind::Sql, QStringLiteral("'%1.%2' is not a counter of this database.").arg(table, column));
    const QString col = t->column(column)->name;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 1) + 1 WHERE %3 RETURNING %2 - 1 AS counter")
                            .arg(t->qualified(), col, where);
    const Recordset rs = query(sql, params);
    if (rs.empty())
        return std::nullopt;
    return rs.integer(0, QStringLiteral("counter"));
}

void Connection::begin()
{
    if (m_depth == 0) {
        if (m_running)
            throw Error(Error::Kind::Busy, Error::busyText());
        // The transaction begun is a save unless a read-only scope begins it.
        try {
            reconnectIfLost();
        } catch (const Error &e) {
            if (e.kind() == Error::Kind::ConnectionLost && e.driverText().isEmpty())
                throw Error::lost(e, !m_readOnly);
            throw;
        }
        send(m_backend->beginSql(), {}, nullptr);
        m_rollbackOnly = false;
        m_failed.reset();
        m_uncommitted.clear();
        forgetCompared(this);
    }
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    if (m_rollbackOnly || m_failed) {
        const Error::Kind kind = m_failed.value_or(Error::Kind::Sql);
        rollback();
        throw Error(kind, QStringLiteral("A step of this save failed, so nothing was saved."));
    }
    try {
        send(QStringLiteral("COMMIT"), {}, nullptr);
    } catch (const Error &e) {
        rollback();
        if (e.kind() == Error::Kind::ConnectionLost && m_backend->lost())
            throw Error::lost(e, !m_readOnly);
        throw;
    }
    m_depth = 0;
    forgetCompared(this);
    std::vector<StatementWritten> written = std::exchange(m_uncommitted, {});
    if (recorder)
        for (StatementWritten &statement : written)
            recorder->add(std::move(statement));
}

void Connection::rollback() noexcept
{
    if (m_depth > 1) {
        --m_depth;
        m_rollbackOnly = true;
        return;
    }
    m_depth = 0;
    m_rollbackOnly = false;
    m_failed.reset();
    m_uncommitted.clear();
    forgetCompared(this);
    try {
        if (!m_backend->lost())
            send(QStringLiteral("ROLLBACK"), {}, nullptr);
    } catch (const std::exception &e) {
        // The backend may already have ended the transaction (a failed COMMIT does on SQLite).
        qWarning("rollback: %s", e.what());
    }
}

QString Connection::startsWith(const QString &column, const QString &parameter) const
{
    return m_backend->startsWith(column, parameter);
}

QString Connection::equalsIgnoringCase(const QString &column, const QString &parameter) const
{
    return m_backend->equalsIgnoringCase(column, parameter);
}

QString Connection::prefixPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 1);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return escaped + QLatin1Char('%');
}

int Connection::schemaVersion()
{
    const Recordset rs = queryRaw(QStringLiteral("SELECT value FROM %1 WHERE name = 'version'").arg(m_backend->versionTable()));
    return rs.empty() ? 0 : int(rs.integer(0, QStringLiteral("value")));
}

int Connection::storedVersion(bool versionTable)
{
    std::optional<qint64> version;
    if (versionTable) {
        const Recordset rs = queryRaw(QStringLiteral("SELECT value FROM %1 WHERE name = 'version'").arg(m_backend->versionTable()));
        bool number = false;
        const qint64 value = rs.empty() ? 0 : rs.text(0, QStringLiteral("value")).trimmed().toLongLong(&number);
        if (number && value > 0)
            version = value;
    }
    if (!version)
        throw Error(Error::Kind::Sql,
                    QStringLiteral("The %1 holds the hospital's tables but no readable schema version, so it is "
                                   "damaged or was not made by this program. Restore it from a backup; nothing was "
                                   "changed.")
                        .arg(m_settings.describe()));
    return int(qMin<qint64>(*version, std::numeric_limits<int>::max()));
}

bool Connection::holdsSchema()
{
    return m_backend->inspect(*this).versionTable;
}

// The statements that bring a database holding `existing` up to the catalog, besides the
// upgrade steps and the version row.
QStringList Connection::schemaChanges(const Existing &existing) const
{
    QStringList changes;
    if (!existing.versionTable)
        changes << QStringLiteral("CREATE TABLE %1 (name VARCHAR(40) PRIMARY KEY, value VARCHAR(200))").arg(m_backend->versionTable());
    if (!existing.prerequisites)
        changes << m_backend->createPrerequisites();
    for (const QString &database : m_catalog.databases)
        if (!existing.databases.contains(database.toLower()))
            changes << m_backend->createDatabase(database);
    for (const Table &table : m_catalog.tables()) {
        const auto present = existing.columns.constFind(table.qualified().toLower());
        if (present == existing.columns.constEnd()) {
            changes << m_backend->createTable(table);
        } else {
            for (const Column &column : table.columns)
                if (!present->contains(column.name.toLower()))
                    changes << m_backend->addColumn(table, column);
        }
        for (const Index &index : table.indexes)
            if (!existing.indexes.contains(m_backend->indexName(table, index).toLower()))
                changes << m_backend->createIndex(table, index);
        for (const ExpressionStatistics &statistics : table.expressionStatistics)
            if (!existing.statistics.contains(table.database.toLower() + QLatin1Char('.') + statistics.name))
                changes << m_backend->createStatistics(table, statistics, present != existing.columns.constEnd());
    }
    for (const SqlFunction &function : m_catalog.functions())
        changes << m_backend->createFunction(function, existing);
    return changes;
}

// Views come last: they read the tables and functions, in the form the upgrade steps leave.
QStringList Connection::viewChanges(const Existing &existing) const
{
    QStringList changes;
    for (const View &view : m_catalog.views())
        if (!existing.views.contains(view.qualified().toLower()))
            changes << m_backend->createView(view);
    return changes;
}

// A database is new (version 0) only when it holds none of our tables; one that holds some
// without a readable version is damaged or someone else's, and filling it in would mix two
// hospitals.
int Connection::versionOf(const Existing &existing)
{
    bool anyTable = false;
    for (const Table &table : m_catalog.tables())
        anyTable = anyTable || existing.columns.contains(table.qualified().toLower());
    if (!existing.versionTable && !anyTable)
        return 0;
    return storedVersion(existing.versionTable);
}

void Connection::refuseNewer(int stored) const
{
    if (stored > m_catalog.version)
        throw Error(Error::Kind::Sql,
                    QStringLiteral("This database was made by a newer version of the program (schema %1; this "
                                   "program knows schema %2). Use the newer program; nothing was changed.")
                        .arg(stored)
                        .arg(m_catalog.version));
}

namespace {

// A unique key that rows already stored break is not made: it counts as present, so the start
// neither fails on it nor takes the schema's lock for it every time, and the program runs on.
// The rows are the site's to mend (the program's start names them where it knows how); the first
// start after that makes the key.
void passOverBrokenKeys(Connection &connection, const Backend &backend, const Catalog &catalog, Existing &existing)
{
    for (const Table &table : catalog.tables()) {
        if (!existing.columns.contains(table.qualified().toLower()))
            continue;
        for (const Index &index : table.indexes) {
            const QString name = backend.indexName(table, index).toLower();
            if (!index.unique || existing.indexes.contains(name))
                continue;
            QStringList filled;
            for (const QString &column : index.columns)
                filled << column + QStringLiteral(" IS NOT NULL");
            const QString shared = QStringLiteral("SELECT 1 AS found FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1 LIMIT 1")
                                       .arg(backend.tableName(table), filled.join(QStringLiteral(" AND ")),
                                            index.columns.join(QStringLiteral(", ")));
            if (!connection.queryRaw(shared).empty())
                existing.indexes.insert(name);
        }
    }
}

} // namespace

bool Connection::ensureSchema()
{
    // Prepared statements may outlive the tables they were planned on.
    clearStatements();
    // An up-to-date database is only read: no write lock, so a read-only file opens, and a
    // workstation saving meanwhile does not hold up the others' log-in.
    if (m_depth == 0) {
        send(QStringLiteral("BEGIN"), {}, nullptr);
        ++m_depth;
        try {
            Existing existing = m_backend->inspect(*this);
            const int stored = versionOf(existing);
            refuseNewer(stored);
            passOverBrokenKeys(*this, *m_backend, m_catalog, existing);
            const bool current = stored == m_catalog.version && schemaChanges(existing).isEmpty()
                                 && viewChanges(existing).isEmpty();
            rollback();
            refuseNewer(stored);
            if (current)
                return false;
        } catch (...) {
            if (m_depth > 0)
                rollback();
            throw;
        }
    }

    Transaction tx(*this);
    for (const QString &sql : m_backend->lockSchema())
        executeRaw(sql);
    // Read again under the lock: another workstation may have changed it meanwhile.
    Existing existing = m_backend->inspect(*this);
    const int stored = versionOf(existing);
    refuseNewer(stored);
    passOverBrokenKeys(*this, *m_backend, m_catalog, existing);
    const bool fresh = stored == 0;
    // An older schema's views may read columns the changes below alter, and a view of this
    // version may read differently: they are made again, dropping the last first, since a view
    // may read one before it.
    if (!fresh && stored != m_catalog.version) {
        const std::vector<View> &views = m_catalog.views();
        for (auto view = views.rbegin(); view != views.rend(); ++view) {
            executeRaw(m_backend->dropView(*view));
            existing.views.remove(view->qualified().toLower());
        }
    }
    for (const QString &sql : schemaChanges(existing))
        executeRaw(sql);
    for (const Upgrade &step : m_catalog.upgrades())
        if (!fresh && step.toVersion > stored && step.toVersion <= m_catalog.version)
            step.apply(*this);
    for (const QString &sql : viewChanges(existing))
        executeRaw(sql);

    if (stored != m_catalog.version) {
        const Params version{{QStringLiteral(":v"), QString::number(m_catalog.version)}};
        const QString table = m_backend->versionTable();
        if (executeRaw(QStringLiteral("UPDATE %1 SET value = :v WHERE name = 'version'").arg(table), version) == 0)
            executeRaw(QStringLiteral("INSERT INTO %1 (name, value) VALUES ('version', :v)").arg(table), version);
    }
    tx.commit();
    clearStatements();
    return fresh;
}

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    m_connection.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection.rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    m_connection.commit();
}

} // namespace db
