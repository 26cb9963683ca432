#pragma once

namespace db { class Connection; }

namespace demo {

// What the main window's polls find in the demo hospital: an ultrasound appointment due today,
// a discharge notice, a package line waiting for its request form, and a holiday that is not
// today. (The pending ward requests come with the pricing rows.)
void notices(db::Connection &c);

} // namespace demo
