#pragma once
#include "platform/db/Connection.h"

#include <optional>

namespace db {

// A stretch of work that must change nothing, such as the queries of a report: inside it
// the database itself refuses every write, and what ran is rolled back at its end.
// It opens its own transaction when none is open. Inside a caller's transaction it leaves
// that transaction as it found it, able to write again; but, as for any failed statement, a
// refused write fails the caller's whole transaction.
class ReadOnlyScope
{
public:
    explicit ReadOnlyScope(Connection &connection);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope &) = delete;
    ReadOnlyScope &operator=(const ReadOnlyScope &) = delete;

private:
    void setQueryOnly(bool on);

    Connection &m_connection;
    std::optional<Transaction> m_transaction;
    bool m_sqlite = false;
    bool m_savepoint = false;
};

} // namespace db
