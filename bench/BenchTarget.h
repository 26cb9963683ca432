#pragma once
// The database a benchmark file works on, one per backend: a file of its own for SQLite, a
// throwaway database on the test server for PostgreSQL (when IMAGING_PG_STATE names the server's
// state file; scripts/bench starts one). Made and filled once, at the first case that needs it.
#include "platform/db/Arguments.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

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

// How a list case runs: the procedure through the layer with its rows read as text, or bound
// into a flex grid as the window binds them; or its floor, the procedure's statement with the
// same values through the C library.
enum class Way { Layer, LayerAndGrid, Floor };

// One case of a list a window fills from a procedure, on the target's backend. Skips when the
// target has no connection, or the grid no application.
void listCase(benchmark::State &state, Target &t, Way way, const QString &sql, const db::Params &params,
              const QString &procedure, const db::Arguments &arguments);

// With IMAGING_BENCH_PLANS set, writes the backend's plan of the statement to standard error
// under `name`: on the server as it ran (EXPLAIN (ANALYZE, BUFFERS)), on the file as SQLite
// would run it (EXPLAIN QUERY PLAN).
void printPlan(Target &t, const std::string &name, const QString &sql, const db::Params &params);

// The middle of the values; of an even count, the mean of the two in the middle.
double median(std::vector<double> values);

} // namespace bench
