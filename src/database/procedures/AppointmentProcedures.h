#pragma once

namespace db { class Catalog; }

namespace procedures {

// A department's appointment book: registering or correcting an appointment, the search list,
// and marking one present or revoked. (Today's list for the main window's poll sits with the
// other notices.)
void registerAppointmentProcedures(db::Catalog &catalog);

} // namespace procedures
