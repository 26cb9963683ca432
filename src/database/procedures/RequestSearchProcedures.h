#pragma once

namespace db { class Catalog; }

namespace procedures {

// The searches of a department's request lines (for result entry, and for cancellation over the
// lines that may still be cancelled) and of a patient's particulars.
void registerRequestSearchProcedures(db::Catalog &catalog);

} // namespace procedures
