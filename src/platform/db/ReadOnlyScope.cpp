#include "platform/db/ReadOnlyScope.h"

#include <QtDebug>

namespace db {

// SQLite has no read-only transaction; query_only makes the connection refuse every change.
// It is a setting of the connection, so it is switched past the transaction's bookkeeping: it
// must be switched off again even when a refused write has failed the transaction, after which
// the layer sends nothing more but the rollback.
void ReadOnlyScope::setQueryOnly(bool on)
{
    m_connection.send(on ? QStringLiteral("PRAGMA query_only = 1") : QStringLiteral("PRAGMA query_only = 0"), {}, nullptr);
}

ReadOnlyScope::ReadOnlyScope(Connection &connection)
    : m_connection(connection)
    , m_sqlite(connection.settings().backend == Settings::Backend::Sqlite)
{
    // Its own transaction only reads: a lost server is told as a read's.
    const bool own = !m_connection.inTransaction();
    if (own)
        m_connection.m_readOnly = true;
    try {
        if (own)
            m_transaction.emplace(m_connection);
        if (m_sqlite) {
            setQueryOnly(true);
            return;
        }
        // On the server a transaction can turn read-only at any point but never back; inside a
        // caller's transaction the turn is made on a savepoint, whose rollback undoes it.
        if (!m_transaction) {
            m_connection.executeRaw(QStringLiteral("SAVEPOINT read_only_scope"));
            m_savepoint = true;
        }
        m_connection.executeRaw(QStringLiteral("SET TRANSACTION READ ONLY"));
    } catch (...) {
        if (own)
            m_connection.m_readOnly = false;
        throw;
    }
}

ReadOnlyScope::~ReadOnlyScope()
{
    try {
        if (m_sqlite)
            setQueryOnly(false);
        if (m_savepoint) {
            m_connection.executeRaw(QStringLiteral("ROLLBACK TO SAVEPOINT read_only_scope"));
            m_connection.executeRaw(QStringLiteral("RELEASE SAVEPOINT read_only_scope"));
        }
    } catch (const std::exception &e) {
        // After a refused write the caller's transaction can only roll back, which ends the
        // read-only mark with it.
        qWarning("read-only scope: %s", e.what());
    }
    if (m_transaction)
        m_connection.m_readOnly = false;
}

} // namespace db
