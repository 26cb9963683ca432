#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the result window reads when it opens a request line: the line without a result, the
// stored result and its readers, and the clinical history behind the request.
void registerResultEntryProcedures(db::Catalog &catalog);

} // namespace procedures
