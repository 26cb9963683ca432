#pragma once

namespace db { class Catalog; }

namespace procedures {

// The small list windows' searches: the department's standard operating procedures, the
// emergency-room requests of patients admitted afterwards, and the radiographers.
void registerListWindowProcedures(db::Catalog &catalog);

} // namespace procedures
