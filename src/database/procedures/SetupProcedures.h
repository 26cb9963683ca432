#pragma once
#include <QString>

namespace db { class Catalog; }

namespace procedures {

// The department setup row: read by the start-up and every department switch, written by the
// settings window; and the main window's background picture.
void registerSetupProcedures(db::Catalog &catalog);

// The column of the setup row that argument `position` (1-based) of the write carries
// ("UpdatedBy" for the acting user); empty for the mode, the department (the key), the empty
// fourth argument and the three fixed numbers.
QString setupArgumentColumn(int position);

} // namespace procedures
