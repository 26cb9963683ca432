#pragma once

namespace db { class Catalog; }

namespace procedures {

// The cash assessment record: its lines and reader's-fee records, as every assessment writer
// (the cash assessment window, Send for Payment of the request windows) sends them.
void registerAssessmentEntryProcedures(db::Catalog &catalog);

} // namespace procedures
