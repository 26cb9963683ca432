#pragma once
// Many request lines, made inside the database by a few statements, for the benchmarks and the
// tests of the statements' plans: nine tables in the shares a department's sections have, two
// lines to a charge slip, over the eight years up to `today` in order of their numbers, a result
// for every line past "X" (a fraction released, some mentioning a fracture), the departments (one
// type each, X-ray's 1), a ward request line for every admission line, and what a site holds for
// the rows the lines name: 90,001 patients, an admission or registration for every line, the
// doctors and companies, the patients' file numbers. Ends with ANALYZE, as a site's server keeps
// its statistics. Beside a database of its own (the demo's), the lines are numbered from `besidePrefix`
// (a letter none of its own request numbers starts with) and its departments are kept as they are.
#include "platform/db/Connection.h"

#include <QDate>
#include <functional>
#include <vector>

namespace requestlines {

// The departments the lines are filed under.
inline constexpr const char *Unified[] = {"XR", "CT", "US", "RI", "WH", "MM", "NU", "C1", "P4", "R1", "MS"};

void fill(db::Connection &c, bool server, int lines, const QDate &today, const QString &besidePrefix = {});

// A statement as the layer sends it, with its values.
struct Sent
{
    QString sql;
    db::Params params;
};

// Every statement `work` sends through any connection, in order.
std::vector<Sent> sentBy(const std::function<void()> &work);

// The statement of a report template of reports/ with a department's month, bound as the report
// windows bind it (the end of the range is the last day's end).
Sent monthReport(const QString &file, const QString &revenueId, const QDate &dayOfMonth);

} // namespace requestlines
