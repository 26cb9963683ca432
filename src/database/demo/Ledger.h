#pragma once

namespace db { class Connection; }

namespace demo {

// The patient's ledger: the rooms' daily rates; VILLANUEVA's X-ray stay (a personal account,
// both address lines) with a cancelled exam, his reader's fee and a payment at the cashier;
// FLORES's address without the town line; a fee paid by hand and a cashier's receipt of a visit for
// the fee status.
void ledger(db::Connection &c);

} // namespace demo
