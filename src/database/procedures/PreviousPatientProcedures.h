#pragma once

namespace db { class Catalog; }

namespace procedures {

// The search for earlier patients of a department, by admission or visit number or by name.
void registerPreviousPatientProcedures(db::Catalog &catalog);

} // namespace procedures
