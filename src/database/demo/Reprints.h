#pragma once

namespace db { class Connection; }

namespace demo {

// Charges to print again: VILLANUEVA's admission (2400501) in X-ray, with a line charged at no
// cost, and in CT; TOLENTINO's visit (24201OP) in X-ray. Dated in December 2023, away from the
// month the report demo fills.
void reprints(db::Connection &c);

} // namespace demo
