#pragma once

namespace db { class Connection; }

namespace demo {

// Request lines of today in X-ray and CT: a charge slip of two lines, slips of one line, a line
// paid with an official receipt and a cancelled line; the patients' addresses and file numbers.
void requests(db::Connection &c);

} // namespace demo
