#pragma once

namespace db { class Connection; }

namespace demo {

// The demo hospital's exams with their rates and fees by rate letter, rooms with rate classes,
// companies and HMOs, in-patients, out-patients, ward request lines and charge-slip counters.
// The departments themselves (XR, CT, US, RI, MM, WH, NU) are added with the employees.
void pricing(db::Connection &connection);

} // namespace demo
