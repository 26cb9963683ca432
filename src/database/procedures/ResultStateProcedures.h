#pragma once

namespace db { class Catalog; }

namespace procedures {

// Whether a request line's result is stored, and by whom it was verified.
void registerResultStateProcedures(db::Catalog &catalog);

} // namespace procedures
