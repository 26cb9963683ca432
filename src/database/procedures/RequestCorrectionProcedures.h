#pragma once

namespace db { class Catalog; }

namespace procedures {

// Corrections of a request after the fact: a verified result withdrawn so that the line takes a
// new one, and the requesting doctor changed.
void registerRequestCorrectionProcedures(db::Catalog &catalog);

} // namespace procedures
