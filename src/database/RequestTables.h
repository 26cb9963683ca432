#pragma once
#include <QString>

namespace db { class Connection; }

namespace database {

// The request table of a department, as its row in radiology.tbRadiologyRevenues names it,
// qualified ("radiology.tbXRRequest") and checked to be a table of ours before any statement
// uses it: a name from a data row never reaches SQL unchecked. Empty when the revenue code has
// no department row; throws db::Error when the row names no table of ours.
QString requestTable(db::Connection &connection, const QString &revenueId);
// The section's result table (isReleased, the verifiers), named and checked the same way; empty
// as well when the department row names none.
QString resultTable(db::Connection &connection, const QString &revenueId);
// The table a department row's RequestTableName or resultTableName (`name`, as read) names,
// qualified and checked the same way; empty for an empty name that is `optional`.
QString namedTable(const db::Connection &connection, const QString &name, bool optional);
// Where the lines of a department are read, given its row's RequestTableName (`name`, as read):
// that table, checked the same way; the view of every section when the row names none. A
// section's own table is cheaper for the server, which plans each section's part of the view at
// every one of a statement's first runs.
QString requestLinesTable(const db::Connection &connection, const QString &name);
// The same for a department by its revenue code, its row read here (the view of every section
// without a row).
QString departmentLinesTable(db::Connection &connection, const QString &revenueId);

// The next request number (a line's accession number, one counter for every section), advanced in
// the statement that reads it inside the caller's transaction: a failed save gives the number
// back, and two workstations never share one. Throws db::Error when the counter has no row.
QString takeRequestNumber(db::Connection &connection);

} // namespace database
