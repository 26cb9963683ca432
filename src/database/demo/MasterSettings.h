#pragma once

namespace db { class Connection; }

namespace demo {

// What the turn-around time master and the modality settings show besides the departments: the
// standard of CT's plain cranial scan, and a hospital revenue code that is no imaging department
// yet, ready to be made one.
void masterSettings(db::Connection &c);

} // namespace demo
