#pragma once

namespace db { class Connection; }

namespace demo {

// The film sizes request entry counts films by: X-ray's seven standard sizes (one no longer in
// use), CT's one dry film; ultrasound prints on paper and has none.
void films(db::Connection &c);

} // namespace demo
