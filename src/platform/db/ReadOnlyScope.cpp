#include "platform/db/ReadOnlyScope.h"

#include <QtDebug>

namespace db {

ReadOnlyScope::ReadOnlyScope(Connection &connection)
    : m_connection(connection)
    , m_sqlite(connection.settings().backend == Settings::Backend::Sqlite)
{
    if (!m_connection.inTransaction())
        m_transaction.emplace(m_connection);
    m_connection.executeRaw(QStringLiteral("SAVEPOINT read_only_scope"));
    try {
        if (m_sqlite) {
            // SQLite has no read-only transaction; query_only makes the connection refuse
            // every change until it is switched off again.
            const Recordset rs = m_connection.queryRaw(QStringLiteral("PRAGMA query_only"));
            m_wasQueryOnly = !rs.empty() && Recordset::toInteger(rs.value(0, 0)) != 0;
            m_connection.executeRaw(QStringLiteral("PRAGMA query_only = 1"));
        } else {
            // Allowed at any point of a transaction: only the way back to read-write is not.
            m_connection.executeRaw(QStringLiteral("SET TRANSACTION READ ONLY"));
        }
    } catch (...) {
        m_connection.executeRaw(QStringLiteral("ROLLBACK TO SAVEPOINT read_only_scope"));
        m_connection.executeRaw(QStringLiteral("RELEASE SAVEPOINT read_only_scope"));
        throw;
    }
}

ReadOnlyScope::~ReadOnlyScope()
{
    try {
        if (m_sqlite && !m_wasQueryOnly)
            m_connection.executeRaw(QStringLiteral("PRAGMA query_only = 0"));
        // Rolling back to the savepoint also undoes the read-only mark on the server.
        m_connection.executeRaw(QStringLiteral("ROLLBACK TO SAVEPOINT read_only_scope"));
        m_connection.executeRaw(QStringLiteral("RELEASE SAVEPOINT read_only_scope"));
    } catch (const std::exception &e) {
        qWarning("read-only scope: %s", e.what());
    }
}

} // namespace db
