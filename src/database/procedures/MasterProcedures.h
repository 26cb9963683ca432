#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the master files' pick lists read: the departments' result form formats and their film
// sizes.
void registerMasterProcedures(db::Catalog &catalog);

} // namespace procedures
