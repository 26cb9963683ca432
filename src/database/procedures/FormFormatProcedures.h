#pragma once

namespace db { class Catalog; }

namespace procedures {

// The result form formats: adding one, and giving an examination of a department its format,
// which the worklist reads from the examination's price-list row.
void registerFormFormatProcedures(db::Catalog &catalog);

} // namespace procedures
