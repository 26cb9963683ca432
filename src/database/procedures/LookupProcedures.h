#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the shared look-ups read about doctors, patients, film file numbers and exam sections:
// the doctor and employee name functions, a doctor's specialization, a patient's pay class,
// a patient's film file number and an examination's section.
void registerLookupProcedures(db::Catalog &catalog);

} // namespace procedures
