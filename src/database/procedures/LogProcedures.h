#pragma once

namespace db { class Catalog; }

namespace procedures {

// The user-action log in the log-in rows, the per-request log lines and the audit log.
void registerLogProcedures(db::Catalog &catalog);

} // namespace procedures
