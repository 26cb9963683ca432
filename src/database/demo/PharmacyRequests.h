#pragma once

namespace db { class Connection; }

namespace demo {

// The ward medicine and supply requests: medicines at the pharmacy (location 20) and supplies at
// the central supply (21), each with both selling prices and socialized prices for every room
// class; one medicine no longer active and one without stock; the dosages with their doses; the
// patients the requests are made for, with their account refusals; charge-slip numbers taken
// from slips in hand and a batch of three X-ray exams under one of them.
void pharmacyRequests(db::Connection &c);

} // namespace demo
