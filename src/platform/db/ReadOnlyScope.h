#pragma once
#include "platform/db/Connection.h"

#include <optional>

namespace db {

// A stretch of work that must change nothing, such as the queries of a report: inside it
// the database itself refuses every write, and at its end whatever ran is rolled back.
// It opens its own transaction when none is open; inside a caller's transaction it works
// on a savepoint, so a failure here leaves the caller's work as it was.
class ReadOnlyScope
{
public:
    explicit ReadOnlyScope(Connection &connection);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope &) = delete;
    ReadOnlyScope &operator=(const ReadOnlyScope &) = delete;

private:
    Connection &m_connection;
    std::optional<Transaction> m_transaction;
    bool m_sqlite = false;
    bool m_wasQueryOnly = false;
};

} // namespace db
