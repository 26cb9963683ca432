#pragma once

namespace db { class Connection; }

namespace demo {

// What the printed result shows of the demo: the site's telephone lines and document-control
// code, and BUENAVENTURA (a full name of 28 characters, which the patient block breaks) with a
// drafted CT result read by a radiologist and a resident with its technologist, and a verified
// nuclear-medicine result. Her lines are dated six weeks back, outside the reports' demo month.
void resultPrinting(db::Connection &c);

} // namespace demo
