#pragma once

namespace db { class Catalog; }

namespace procedures {

// Walk-in (cash) patients: registering one, and the master file's list, load and update.
void registerWalkInProcedures(db::Catalog &catalog);

} // namespace procedures
