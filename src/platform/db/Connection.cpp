#include "platform/db/Connection.h"
#include "platform/db/Backend.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>
#include <limits>

namespace db {

static QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("imaging-%1").arg(counter.fetchAndAddRelaxed(1));
}

// One statement as this connection runs it: its text for the backend, its parameters, and
// once used with values, the driver's prepared query.
struct Connection::Statement
{
    QString sql;
    QStringList parameters;          // :names in order of first use
    QString followUp;
    QStringList driverColumns;       // result columns as the driver names them...
    QStringList columns;             // ...and as the caller sees them
    std::unique_ptr<QSqlQuery> prepared;
};

// Enough for every statement a window runs; a connection that runs more starts over.
static constexpr size_t MaxPreparedStatements = 256;

Connection::Connection(const Settings &settings, const Catalog &catalog)
    : m_settings(settings)
    , m_catalog(catalog)
    , m_backend(Backend::make(settings.backend))
    , m_name(uniqueConnectionName())
{
    if (!settings.problem.isEmpty())
        throw Error(Error::Kind::ConnectionLost, QStringLiteral("Cannot open the %1: %2").arg(settings.describe(), settings.problem));
    QSqlDatabase handle = QSqlDatabase::addDatabase(m_backend->driverName(), m_name);
    m_backend->configure(handle, settings);
    if (!handle.open()) {
        const QString message = handle.lastError().text();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw Error(Error::Kind::ConnectionLost,
                    QStringLiteral("Cannot open the %1: %2").arg(settings.describe(), message));
    }
    try {
        m_backend->prepare(*this, catalog);
    } catch (...) {
        clearStatements();
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection()
{
    if (m_depth > 0)
        rollback();
    clearStatements();
    {
        QSqlDatabase handle = QSqlDatabase::database(m_name, false);
        handle.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::handle() const
{
    return QSqlDatabase::database(m_name, false);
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
    st->parameters = Backend::parameterNames(sql);
    st->followUp = m_backend->followUp(sql);
    return *m_statements.emplace(sql, std::move(st)).first->second;
}

void Connection::clearStatements()
{
    m_statements.clear();
}

static const QVariant *findParam(const Params &params, const QString &name)
{
    for (const auto &[given, value] : params)
        if (given == name || (!given.startsWith(QLatin1Char(':')) && name.mid(1) == given))
            return &value;
    return nullptr;
}

Recordset Connection::run(const QString &sql, const Params &params, int *affected)
{
    if (m_depth > 0 && m_failed)
        throw Error(*m_failed, QStringLiteral("An earlier statement of this save failed, so the save can only be rolled back."),
                    sql);
    try {
        return send(sql, params, affected);
    } catch (const Error &e) {
        if (m_depth > 0)
            m_failed = e.kind();
        throw;
    }
}

Recordset Connection::send(const QString &sql, const Params &params, int *affected)
{
    Statement &st = statement(sql);
    QHash<QString, QVariant> values;
    for (const QString &name : st.parameters) {
        const QVariant *value = findParam(params, name);
        if (!value)
            throw Error(Error::Kind::Sql, QStringLiteral("No value was given for %1.").arg(name), sql);
        values.insert(name, *value);
    }
    const std::optional<QString> text = st.parameters.isEmpty() ? std::optional<QString>(st.sql)
                                                                 : m_backend->withValues(st.sql, values);
    QSqlQuery plain(handle());
    QSqlQuery *q = &plain;
    if (text) {
        plain.setForwardOnly(true);
        if (!plain.exec(*text))
            throw Error(m_backend->classify(plain.lastError()), plain.lastError().text(), sql);
    } else {
        if (!st.prepared) {
            auto prepared = std::make_unique<QSqlQuery>(handle());
            prepared->setForwardOnly(true);
            if (!prepared->prepare(st.sql))
                throw Error(m_backend->classify(prepared->lastError()), prepared->lastError().text(), sql);
            st.prepared = std::move(prepared);
        }
        q = st.prepared.get();
        for (const QString &name : st.parameters)
            q->bindValue(name, m_backend->bindable(values.value(name)));
        if (!q->exec()) {
            const QSqlError error = q->lastError();
            q->finish();
            throw Error(m_backend->classify(error), error.text(), sql);
        }
    }
    if (affected)
        *affected = q->numRowsAffected();
    std::vector<QVariantList> rows;
    QStringList columns;
    if (q->isSelect()) {
        const QSqlRecord record = q->record();
        QStringList driverColumns;
        std::vector<QMetaType> declared;
        for (int i = 0; i < record.count(); ++i) {
            driverColumns << record.fieldName(i);
            declared.push_back(record.field(i).metaType());
        }
        if (driverColumns != st.driverColumns) {
            st.columns.clear();
            for (const QString &name : driverColumns)
                st.columns << m_backend->columnName(st.sql, name);
            st.driverColumns = driverColumns;
        }
        columns = st.columns;
        while (q->next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row << m_backend->readable(q->value(i), declared[size_t(i)]);
            rows.push_back(std::move(row));
        }
        if (q->lastError().isValid()) {
            const QSqlError error = q->lastError();
            q->finish();
            throw Error(m_backend->classify(error), error.text(), sql);
        }
    }
    q->finish();
    const QString followUp = st.followUp;
    if (!followUp.isEmpty())
        send(followUp, {}, nullptr);
    return Recordset(std::move(columns), std::move(rows));
}

Recordset Connection::query(const QString &sql, const Params &params)
{
    return run(translated(sql), params, nullptr);
}

int Connection::execute(const QString &sql, const Params &params)
{
    int affected = 0;
    run(translated(sql), params, &affected);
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
    // A SET cannot be prepared; set_config is the same setting through a query.
    if (handle().driverName() == QLatin1String("QPSQL"))
        queryRaw(QStringLiteral("SELECT set_config('statement_timeout', :ms, false)"),
                 {{QStringLiteral(":ms"), QString::number(qint64(m_commandTimeout) * 1000)}});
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
    if (!t || !t->column(column))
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
        send(m_backend->beginSql(), {}, nullptr);
        m_rollbackOnly = false;
        m_failed.reset();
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
    } catch (...) {
        rollback();
        throw;
    }
    m_depth = 0;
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
    try {
        send(QStringLiteral("ROLLBACK"), {}, nullptr);
    } catch (const std::exception &e) {
        // The backend may already have ended the transaction (a failed COMMIT does on SQLite).
        qWarning("rollback: %s", e.what());
    }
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

bool Connection::ensureSchema()
{
    // Prepared statements may outlive the tables they were planned on.
    clearStatements();
    Transaction tx(*this);
    for (const QString &sql : m_backend->lockSchema())
        executeRaw(sql);
    const Existing existing = m_backend->inspect(*this);
    // A database is new only when it holds none of our tables; one that holds some without a
    // readable version is damaged or someone else's, and filling it in would mix two hospitals.
    bool anyTable = false;
    for (const Table &table : m_catalog.tables())
        anyTable = anyTable || existing.columns.contains(table.qualified().toLower());
    const bool fresh = !existing.versionTable && !anyTable;
    const int stored = fresh ? 0 : storedVersion(existing.versionTable);
    if (stored > m_catalog.version)
        throw Error(Error::Kind::Sql,
                    QStringLiteral("This database was made by a newer version of the program (schema %1; this "
                                   "program knows schema %2). Use the newer program; nothing was changed.")
                        .arg(stored)
                        .arg(m_catalog.version));
    if (fresh)
        executeRaw(QStringLiteral("CREATE TABLE %1 (name VARCHAR(40) PRIMARY KEY, value VARCHAR(200))")
                       .arg(m_backend->versionTable()));

    if (!existing.prerequisites)
        for (const QString &sql : m_backend->createPrerequisites())
            executeRaw(sql);
    for (const QString &database : m_catalog.databases)
        if (!existing.databases.contains(database.toLower()))
            for (const QString &sql : m_backend->createDatabase(database))
                executeRaw(sql);
    for (const Table &table : m_catalog.tables()) {
        const auto present = existing.columns.constFind(table.qualified().toLower());
        if (present == existing.columns.constEnd()) {
            for (const QString &sql : m_backend->createTable(table))
                executeRaw(sql);
        } else {
            for (const Column &column : table.columns)
                if (!present->contains(column.name.toLower()))
                    executeRaw(m_backend->addColumn(table, column));
        }
        for (const Index &index : table.indexes)
            if (!existing.indexes.contains(m_backend->indexName(table, index).toLower()))
                executeRaw(m_backend->createIndex(table, index));
    }
    for (const SqlFunction &function : m_catalog.functions())
        for (const QString &sql : m_backend->createFunction(function, existing))
            executeRaw(sql);
    for (const Upgrade &step : m_catalog.upgrades())
        if (!fresh && step.toVersion > stored && step.toVersion <= m_catalog.version)
            step.apply(*this);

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
