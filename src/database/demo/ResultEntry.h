#pragma once

namespace db { class Connection; }

namespace demo {

// What the result window shows of the demo's X-ray lines: the pending chest PA of RAMOS with
// its reason, surgical history and admission history, and her drafted abdomen result, stored
// with a backtick for each apostrophe as every stored result is.
void resultEntry(db::Connection &c);

} // namespace demo
