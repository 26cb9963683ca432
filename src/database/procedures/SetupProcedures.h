#pragma once

namespace db { class Catalog; }

namespace procedures {

// The department setup row: read by the start-up and every department switch, written by the
// settings window.
void registerSetupProcedures(db::Catalog &catalog);

} // namespace procedures
