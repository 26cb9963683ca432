#pragma once

namespace db { class Connection; }

namespace demo {

// Doctors and default radiologists, civil statuses, company accounts, patients with attending
// doctors, old balances and film file numbers, charges, and stock at the ward locations.
void lookups(db::Connection &c);

} // namespace demo
