#pragma once

namespace db { class Connection; }

namespace demo {

// The cash assessment window's patients: a walk-in with stored e-mail addresses and a film file
// number, a cash out-patient and a cash in-patient, two doctors who share a surname; results by
// e-mail are on, so the addresses show.
void cashAssessment(db::Connection &c);

} // namespace demo
