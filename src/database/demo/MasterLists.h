#pragma once

namespace db { class Connection; }

namespace demo {

// The result form formats of ultrasound and CT, none given to an exam yet, and one more item on
// each consignment list that no slip has posted, so the reports keep their figures.
void masterLists(db::Connection &c);

} // namespace demo
