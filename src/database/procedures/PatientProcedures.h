#pragma once

namespace db { class Catalog; }

namespace procedures {

// How a patient is classified before a charge is priced: HMO class and special HMO code of the
// account, emergency registration, out-patient rate type.
void registerPatientProcedures(db::Catalog &catalog);

} // namespace procedures
