#pragma once

namespace db { class Connection; }

namespace demo {

// Formatted X-ray and ultrasound templates (normal and complicated, with and without a reader,
// one for women only), their exam links and one measurement table.
void interpretations(db::Connection &c);

} // namespace demo
