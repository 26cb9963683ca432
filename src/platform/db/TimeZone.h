#pragma once

namespace db {

// Fixes the process's time zone once, at start, before any thread: when TZ is not set, to the
// system's zone by its id. Without TZ the C library looks at /etc/localtime again for every
// local time it converts, which is a third or more of the cost of reading dates.
void pinProcessTimeZone();

} // namespace db
