#pragma once

namespace db { class Connection; }

namespace demo {

// The department's spelling dictionary as the shipped word list (dictionaries/wl.txt) makes it.
void spellingDictionary(db::Connection &c);

} // namespace demo
