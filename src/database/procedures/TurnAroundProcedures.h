#pragma once

namespace db { class Catalog; }

namespace procedures {

// The turn-around times of a department's results against the exams' standards, for the
// turn-around reports, and the save of one exam's standards.
void registerTurnAroundProcedures(db::Catalog &catalog);

} // namespace procedures
