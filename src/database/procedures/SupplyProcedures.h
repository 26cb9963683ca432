#pragma once

namespace db { class Catalog; }

namespace procedures {

// The standard supplies of a department's exams, as the request windows list them.
void registerSupplyProcedures(db::Catalog &catalog);

} // namespace procedures
