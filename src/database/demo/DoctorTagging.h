#pragma once

namespace db { class Connection; }

namespace demo {

// Doctors for the tagging and title windows: ALVAREZ (D0301), new to the department and not yet
// tagged nor linked to a log-in; GUEVARRA (D0302), a radiologist whose position carries an
// apostrophe (stored as a backtick).
void doctorTagging(db::Connection &c);

} // namespace demo
