#pragma once

namespace db { class Catalog; }

namespace procedures {

// What a saved request writes: its request lines (numbered from the department's own request
// counter), the charges to the patient's account, the doctors' fees, the patient's e-mail
// addresses for results, and the charge slips already in use. Each runs in the caller's
// transaction.
void registerChargeProcedures(db::Catalog &catalog);

} // namespace procedures
