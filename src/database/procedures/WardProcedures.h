#pragma once

namespace db { class Catalog; }

namespace procedures {

// The checks made before a ward item or a discharge is accepted: open and processed ward
// request lines of a patient, and the patient's pending requests in a department.
void registerWardProcedures(db::Catalog &catalog);

} // namespace procedures
