#pragma once

namespace db { class Connection; }

namespace demo {

// The right catalogue and the demo employees' rights: the administrator (1001) holds every
// right, the clerk (1002) the request rights, the radiologist (1003) the result rights.
void userRights(db::Connection &connection);

} // namespace demo
