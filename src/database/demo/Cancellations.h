#pragma once

namespace db { class Connection; }

namespace demo {

// Charge slips to cancel: an out-patient CT slip of three lines (an exam whose standard supplies
// were posted, a doctor's fee, a central-supply item), an in-patient X-ray slip, and an X-ray
// request of an admission billing has closed.
void cancellations(db::Connection &c);

} // namespace demo
