#include "platform/db/Connection.h"
#include "platform/db/Backend.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

namespace db {

static QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("imaging-%1").arg(counter.fetchAndAddRelaxed(1));
}

Connection::Connection(const Settings &settings, const Catalog &catalog)
    : m_settings(settings)
    , m_catalog(catalog)
    , m_backend(Backend::make(settings.backend))
    , m_name(uniqueConnectionName())
{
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
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection()
{
    if (m_depth > 0)
        rollback();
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

Recordset Connection::run(const QString &sql, const Params &params, int *affected)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(m_backend->classify(q.lastError()), q.lastError().text(), sql);
    for (const auto &[name, value] : params)
        q.bindValue(name, m_backend->bindable(value));
    if (!q.exec())
        throw Error(m_backend->classify(q.lastError()), q.lastError().text(), sql);
    if (affected)
        *affected = q.numRowsAffected();
    QStringList columns;
    std::vector<QVariantList> rows;
    if (q.isSelect()) {
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row << q.value(i);
            rows.push_back(std::move(row));
        }
        if (q.lastError().isValid())
            throw Error(m_backend->classify(q.lastError()), q.lastError().text(), sql);
    }
    q.finish();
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
        executeRaw(m_backend->beginSql());
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    if (m_rollbackOnly) {
        rollback();
        throw Error(Error::Kind::Sql, QStringLiteral("A step of this save failed, so nothing was saved."));
    }
    try {
        executeRaw(QStringLiteral("COMMIT"));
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
    try {
        executeRaw(QStringLiteral("ROLLBACK"));
    } catch (const std::exception &e) {
        // The backend may already have ended the transaction (a failed COMMIT does on SQLite).
        qWarning("rollback: %s", e.what());
    }
}

int Connection::schemaVersion()
{
    const Recordset rs = queryRaw(QStringLiteral("SELECT value FROM schema_info WHERE name = 'version'"));
    return rs.empty() ? 0 : int(rs.integer(0, QStringLiteral("value")));
}

bool Connection::ensureSchema()
{
    Transaction tx(*this);
    executeRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_info (name VARCHAR(40) PRIMARY KEY, value VARCHAR(200))"));
    const int stored = schemaVersion();
    if (stored > m_catalog.version)
        throw Error(Error::Kind::Sql,
                    QStringLiteral("This database was made by a newer version of the program (schema %1; this "
                                   "program knows schema %2). Use the newer program; nothing was changed.")
                        .arg(stored)
                        .arg(m_catalog.version));
    const bool fresh = stored == 0;

    for (const QString &database : m_catalog.databases)
        for (const QString &sql : m_backend->createDatabase(database))
            executeRaw(sql);
    for (const Table &table : m_catalog.tables()) {
        if (!m_backend->tableExists(*this, table)) {
            for (const QString &sql : m_backend->createTable(table))
                executeRaw(sql);
        } else {
            const QSet<QString> present = m_backend->columnNames(*this, table);
            for (const Column &column : table.columns)
                if (!present.contains(column.name.toLower()))
                    executeRaw(m_backend->addColumn(table, column));
        }
        for (const Index &index : table.indexes)
            executeRaw(m_backend->createIndex(table, index));
    }
    for (const SqlFunction &function : m_catalog.functions())
        for (const QString &sql : m_backend->createFunction(function))
            executeRaw(sql);
    for (const Upgrade &step : m_catalog.upgrades())
        if (!fresh && step.toVersion > stored && step.toVersion <= m_catalog.version)
            step.apply(*this);

    const Params version{{QStringLiteral(":v"), QString::number(m_catalog.version)}};
    if (executeRaw(QStringLiteral("UPDATE schema_info SET value = :v WHERE name = 'version'"), version) == 0)
        executeRaw(QStringLiteral("INSERT INTO schema_info (name, value) VALUES ('version', :v)"), version);
    tx.commit();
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
