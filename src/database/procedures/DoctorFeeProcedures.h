#pragma once

namespace db { class Catalog; }

namespace procedures {

// The doctors' fees of one charge slip, for the doctor fee look-up.
void registerDoctorFeeProcedures(db::Catalog &catalog);

} // namespace procedures
