#pragma once

namespace db { class Catalog; }

namespace procedures {

// The coded interpretations (result templates) of a department: the master window's list, code
// check, insert, update and delete, and a template's measurement table.
void registerInterpretationProcedures(db::Catalog &catalog);

} // namespace procedures
