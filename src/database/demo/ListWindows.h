#pragma once

namespace db { class Connection; }

namespace demo {

// What the small list windows show: an earlier, discharged X-ray patient, standard operating
// procedures of X-ray and ultrasound, today's emergency-room requests of two patients admitted
// afterwards, and the radiographers.
void listWindows(db::Connection &c);

} // namespace demo
