#pragma once

namespace db { class Connection; }

namespace demo {

// Earlier X-ray and ultrasound requests whose results are in every state (none, draft, verified,
// released), read by two radiologists, for admitted and out-patients: the request master, the
// results and requests files and the result inquiry list them.
void resultFiles(db::Connection &c);

} // namespace demo
