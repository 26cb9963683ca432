#pragma once

namespace db { class Connection; }

// The demo hospital: a small, consistent set of rows that lets every window run end to end
// on a new database. Each area adds its rows in its own function.
namespace demo {

void fill(db::Connection &connection);

} // namespace demo
