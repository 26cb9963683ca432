#pragma once

namespace db { class Connection; }

namespace demo {

// What the one-day reports find on the server's today: out-patient films beside the in-patient
// ones, two discharges (one with a reader's fee still unpaid), a reader's fee paid today, and one
// department's clearance of a discharge notice; one in-patient gone home the day before.
void dailyReports(db::Connection &c);

} // namespace demo
