#pragma once
// The floors the database benchmarks stand beside: one statement of the layer, with the same
// values, run through the SQLite C API (on the layer's file, read-only) and prepared through
// libpq (on the layer's server), every value copied into a std::string. Each reports its rows
// in the "rows" counter, or skips with the backend's error.
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

namespace bench {

void sqliteFloor(benchmark::State &state, const db::Settings &settings, const QString &sql, const db::Params &params);
// `forValues`: sent with its values as the unnamed statement, planned for them at every run (as
// Connection::queryForValues sends it) instead of prepared once.
void postgresFloor(benchmark::State &state, const db::Settings &settings, const QString &sql, const db::Params &params,
                   bool forValues = false);

} // namespace bench
