#pragma once

namespace db { class Connection; }

namespace demo {

// The department's feature settings, by number, as the settings window keeps them.
void featureSettings(db::Connection &connection);

} // namespace demo
