#pragma once

namespace db { class Connection; }

namespace demo {

// A setup row and an options row for every demo department, so the program starts in any of
// them without sending the user to the settings window.
void departmentSetup(db::Connection &connection);

} // namespace demo
