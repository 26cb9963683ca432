#pragma once

namespace db { class Catalog; }

namespace procedures {

// The staff efficiency of a department (how long each staff member's step came after the
// request) and the turn-around times beyond a limit, for the efficiency and turn-around reports.
void registerIncomeReportProcedures(db::Catalog &catalog);

} // namespace procedures
