#pragma once

namespace db { class Catalog; }

namespace procedures {

// The request status list's records of a line: when its examination started and ended, and the
// case number proposed for it.
void registerRequestStatusProcedures(db::Catalog &catalog);

} // namespace procedures
