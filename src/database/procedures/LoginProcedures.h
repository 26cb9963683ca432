#pragma once

namespace db { class Catalog; }

namespace procedures {

// The log-in row of every user set-up, and the access of a workstation.
void registerLoginProcedures(db::Catalog &catalog);

} // namespace procedures
