#pragma once

namespace db { class Connection; }

namespace demo {

// The statistical, income and fee reports' part of the demo: a patient of the sponsor's
// programme (admitted once, and registered as a cash and as an HMO out-patient) with X-ray lines
// last month, one of them charged and taken back, and the release entries of the audit log for
// three of the month's verified results, released by two users.
void incomeReports(db::Connection &c);

} // namespace demo
