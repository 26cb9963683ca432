#pragma once

namespace db { class Catalog; }

namespace procedures {

// The request lines of the cardiology department.
void registerCardioProcedures(db::Catalog &catalog);

} // namespace procedures
