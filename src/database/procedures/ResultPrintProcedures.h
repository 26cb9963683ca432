#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the printed result reads besides the print copy: the page layout record and the
// stored-procedure template.
void registerResultPrintProcedures(db::Catalog &catalog);

} // namespace procedures
