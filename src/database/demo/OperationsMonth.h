#pragma once

namespace db { class Connection; }

namespace demo {

// What the operations reports of the month read besides the month's lines: films used and
// spoiled on several days, a film delivery to CT's stock, turn-around standards of three X-ray
// exams with results on time and late, when each examination started and ended, and supplies
// posted on the month's slips.
void operationsMonth(db::Connection &c);

} // namespace demo
