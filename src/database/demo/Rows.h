#pragma once
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db { class Connection; }

namespace demo {

// One row as column and value pairs, in the order they are written.
using Row = std::vector<std::pair<QString, QVariant>>;

// Inserts one row. The table and column names are the caller's own (the demo's, a test's),
// never data; the values are bound.
void insertRow(db::Connection &connection, const QString &table, const Row &row);

} // namespace demo
