#pragma once

namespace db { class Connection; }

namespace demo {

// Paid cash transactions, an O.R. number each, waiting to be entered as requests from the cash
// patient list: a walk-in's (SALAZAR, two X-rays), an out-patient's (TOLENTINO), an admitted
// patient's (VILLANUEVA) and a CT one (MERCADO) that the X-ray list does not show. Dated in
// December 2023, away from the month the report demo fills.
void cashPatients(db::Connection &c);

} // namespace demo
