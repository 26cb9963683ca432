#pragma once

namespace db { class Catalog; }

namespace procedures {

// A patient's charges in a department, listed for printing a slip or a request form again.
void registerReprintProcedures(db::Catalog &catalog);

} // namespace procedures
