#pragma once

namespace db { class Connection; }

namespace demo {

// Out-patient registrations with the patient's full record (address and civil status), for the
// main window's out-patient gate: a company patient with a doctor and a film file number, an
// HMO patient whose bill billing closed today, and a patient on a personal account.
void outpatients(db::Connection &c);

} // namespace demo
