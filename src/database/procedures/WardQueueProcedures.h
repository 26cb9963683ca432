#pragma once

namespace db { class Catalog; }

namespace procedures {

// The department's queue of ward requests: its open lines with the patient, and the mark that
// takes a line up.
void registerWardQueueProcedures(db::Catalog &catalog);

} // namespace procedures
