#pragma once

namespace db { class Catalog; }

namespace procedures {

// The professional-fee status: the department's fee lines of a period, a patient's fee charges
// and the payments entered by hand, and the one write of those payments.
void registerFeeStatusProcedures(db::Catalog &catalog);

} // namespace procedures
