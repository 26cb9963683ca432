#pragma once
#include "platform/db/Connection.h"

#include <functional>

namespace db {

// Sees every statement any connection sends, in the backend's spelling, with its values, before
// it runs; empty unless a benchmark installs one to replay what a piece of work sends.
using StatementObserver = std::function<void(const QString &sql, const Params &params)>;
StatementObserver &statementObserver();

} // namespace db
