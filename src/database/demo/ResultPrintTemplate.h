#pragma once

namespace db { class Connection; }

namespace demo {

// The stored-procedure template of the printed result: one default row for every section, its
// blocks naming the print copy's values by their places.
void resultPrintTemplate(db::Connection &c);

} // namespace demo
