#pragma once

namespace db { class Connection; }

namespace demo {

// More ward request lines for the X-ray queue: an out-patient's, a credit memo, one whose
// request form was printed, one without a reason and one from the emergency room; with their
// log-book lines and the ward's clinical history of the ICU patient.
void wardQueue(db::Connection &c);

} // namespace demo
