#pragma once
// The database a benchmark file works on, one per backend: a file of its own for SQLite, a
// throwaway database on the test server for PostgreSQL (when IMAGING_PG_STATE names the server's
// state file; scripts/bench starts one). Made and filled once, at the first case that needs it.
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace bench {

struct Target
{
    bool server = false;
    db::Settings settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<db::Connection> connection;
    // Why there is no connection (no server to use).
    QString failure;
};

// The target of `slot` (a benchmark file's own static pair, [0] SQLite, [1] PostgreSQL), made
// on first use: the schema, then `fill`, whose time is reported on standard error under `what`.
Target &target(std::unique_ptr<Target> (&slot)[2], bool server, const QString &fileName,
               const std::function<void(db::Connection &, bool server)> &fill, const char *what);

} // namespace bench
