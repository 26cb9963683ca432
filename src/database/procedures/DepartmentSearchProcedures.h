#pragma once

namespace db { class Catalog; }

namespace procedures {

// The department searcher's six searches (coded interpretations, sections, employees,
// out-patient registrations, admitted patients, film file numbers) and the out-patient
// registration's numbering. Each search has the modes exact ('1': the rows the text identifies,
// with the record's columns), count ('2': RecCount) and list ('0': name first, code second; the
// patient searches list code first, with the closing date in the sixth column), and the patient
// searches a record mode ('3': the one row of a code chosen from their list).
void registerDepartmentSearchProcedures(db::Catalog &catalog);

} // namespace procedures
