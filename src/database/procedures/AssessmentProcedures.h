#pragma once

namespace db { class Catalog; }

namespace procedures {

// The cash assessment's patient search, which the patient pickers list with too.
void registerAssessmentProcedures(db::Catalog &catalog);

} // namespace procedures
