#pragma once

namespace db { class Connection; }

namespace demo {

// How the demo prints results: through the result template (print mode 0) with both signature
// sub-reports, ultrasound through its narrative template, and MERCADO's verified chest film
// (XR-240007, with two stored versions) read by D0007 and taken by the radiographer 1002; result
// e-mail on, with MERCADO's two addresses and an e-mail charge on that film.
void resultDispatch(db::Connection &c);

} // namespace demo
