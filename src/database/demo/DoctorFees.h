#pragma once

namespace db { class Connection; }

namespace demo {

// Radiation oncology ("R1") lines of the six procedure types (the price list's), in-patients' and
// out-patients', in the current month up to today; and charge slips carrying a radiologist's
// reader's fees and another doctor's professional fees.
void doctorFees(db::Connection &c);

} // namespace demo
