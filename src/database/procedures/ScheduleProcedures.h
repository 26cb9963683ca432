#pragma once

namespace db { class Catalog; }

namespace procedures {

// The examination bookings of the scheduling window: a department's open bookings of a range of
// days, and a new booking.
void registerScheduleProcedures(db::Catalog &catalog);

} // namespace procedures
