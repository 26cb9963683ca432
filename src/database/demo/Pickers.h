#pragma once

namespace db { class Connection; }

namespace demo {

// Patients for the patient pickers: a walk-in whose name is stored with a backtick, two last
// names that share their start, admissions cleared and not cleared in X-ray and CT.
void pickers(db::Connection &c);

} // namespace demo
