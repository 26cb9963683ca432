#pragma once

namespace db { class Connection; }

namespace demo {

// Admitted patients for the in-patient request window: two whose surnames share their start
// (the pick list), one whose account billing closed, one on the executive package; ward lines
// (a STAT one from the ICU, a portable one) and a booking, with the stays' clinical notes.
void inPatients(db::Connection &c);

} // namespace demo
