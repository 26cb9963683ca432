#pragma once

namespace db { class Catalog; }

namespace procedures {

// The cash assessment window's procedures: the department's film file-number counter and the
// saving of a file number, the admission's clinical fields, and the revocation of an assessment.
void registerCashAssessmentProcedures(db::Catalog &catalog);

} // namespace procedures
