#pragma once

namespace db { class Catalog; }

namespace procedures {

// The charge-account request entry: the billed-patient search, the age look-up it falls back on,
// and a department's open ward lines of an admission.
void registerReceivableProcedures(db::Catalog &catalog);

} // namespace procedures
