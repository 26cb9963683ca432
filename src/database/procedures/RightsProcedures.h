#pragma once

namespace db { class Catalog; }

namespace procedures {

// The user rights: the copy of an employee's saved rights list, one row per right, that the
// client reads its rights from; the rights editors' saves; the rights catalogue's list and save.
void registerRightsProcedures(db::Catalog &catalog);

} // namespace procedures
