#pragma once

namespace db { class Catalog; }

namespace procedures {

// The readers' commissions of a department's month, for the women centre's commission report.
void registerCommissionProcedures(db::Catalog &catalog);

} // namespace procedures
