#pragma once

namespace db { class Connection; }

namespace demo {

// Loans beside the lending window's own, so the status list shows every state: TOLENTINO's films
// lent yesterday (still within two days) and an earlier loan of RAMOS's chest film, returned.
void filmLoanStatus(db::Connection &c);

} // namespace demo
