#pragma once
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace StoredProcs {

// Marks a result released ("1" in isReleased) in the section's result table `table` (as the
// department row names it, without its database), for the request line of that patient. True
// when the update ran, also when no line matched; on a failure (a table that is not one of the
// department's, a database error) the user reads "unable to update as isReleased." and the
// answer is false, so a caller never reports a release that did not happen.
// `alongside` runs in the same transaction as the mark (the release's audit record), so both
// stand or neither does.
bool SetResultReleased(const QString &requestNum, const QString &hospNum, const QString &table,
                       const std::function<void(db::Connection &)> &alongside = {});

} // namespace StoredProcs
