#pragma once

namespace db { class Catalog; }

namespace procedures {

// The charge-slip numbers a department takes from the slips in hand, and the exams of one
// request batch.
void registerChargeSlipProcedures(db::Catalog &catalog);

} // namespace procedures
