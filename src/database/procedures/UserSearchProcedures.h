#pragma once

namespace db { class Catalog; }

namespace procedures {

// The users of a department, for the rights editors and the fingerprint enrolment
// (radiology.spRadio_SearcRadioUsers).
void registerUserSearchProcedures(db::Catalog &catalog);

} // namespace procedures
