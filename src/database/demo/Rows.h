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

// Copies the patient's last, first and middle names from the patient master onto the request
// line `request` of `table` (a department's request table, the demo's own name).
void copyPatientNames(db::Connection &connection, const QString &table, const QString &hospNum,
                      const QString &request);

} // namespace demo
