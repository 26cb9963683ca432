#pragma once

namespace db { class Connection; }

namespace demo {

// What the examination master shows besides the price list: two machines, the revenue codes the
// X-ray and CT sections take supplies and films from, the thyroid ultrasound's open quantity in
// its hospital exam master, and a retired X-ray exam with a result format.
void examMaster(db::Connection &c);

} // namespace demo
