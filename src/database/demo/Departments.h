#pragma once

namespace db { class Connection; }

namespace demo {

// The imaging departments XR, CT, US, RI, MM, WH and NU with their section types, suffixes and
// tables, the hospital revenue codes behind them, and the employees who log in (the README
// lists their codes and passwords) with their rights, and the radiologist's doctor record.
void departments(db::Connection &connection);

} // namespace demo
