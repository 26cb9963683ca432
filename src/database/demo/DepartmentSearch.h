#pragma once

namespace db { class Connection; }

namespace demo {

// What the department searcher finds besides the registrations and admissions the other demo
// rows make: coded interpretations of the X-ray and CT departments, film file numbers with their
// counters, a past registration, and the registration counters.
void departmentSearch(db::Connection &c);

} // namespace demo
