#pragma once

namespace db { class Connection; }

namespace demo {

// A month of the department's work for the date-range reports, in the current month up to
// today: charged X-ray lines of every patient type with a cancellation, bone densitometry
// ("BM") lines with their price list, mammography lines read and unread, professional fees
// paid and unpaid for two radiologists, and lines whose receptionist, technologist, typist,
// resident, verifier and referring doctor are different people.
void reportMonth(db::Connection &c);

} // namespace demo
