#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the in-patient request window reads and changes besides the charges: an admission's open
// ward request lines and bookings as charge lines, the cancellation of a ward line, and the
// clinical information of a stay or visit.
void registerInPatientProcedures(db::Catalog &catalog);

} // namespace procedures
