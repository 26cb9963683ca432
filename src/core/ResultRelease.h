#pragma once
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace StoredProcs {

// Marks a result released ("1" in isReleased) in the section's result table `table` (as the
// department row names it, without its database), for the request line of that patient, and
// answers the number of lines marked. When no line matched, the user is told the result was not
// found and the answer is 0; on a failure (a table that is not one of the department's, a
// database error) the user reads "unable to update as isReleased." and the answer is 0 too, so a
// caller never reports a release that did not happen.
// `alongside` runs in the same transaction as the mark (the release's audit record), and only
// when a line was marked: both stand or neither does.
int SetResultReleased(const QString &requestNum, const QString &hospNum, const QString &table,
                       const std::function<void(db::Connection &)> &alongside = {});

} // namespace StoredProcs
