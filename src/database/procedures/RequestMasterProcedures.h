#pragma once

namespace db { class Catalog; }

namespace procedures {

// The pick lists of a department's patients and of one patient's requests and results: the
// request master search, the results and requests files and the result inquiry.
void registerRequestMasterProcedures(db::Catalog &catalog);

} // namespace procedures
