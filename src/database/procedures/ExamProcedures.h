#pragma once

namespace db { class Catalog; }

namespace procedures {

// The exam catalogue look-ups the pricing of a charge line calls: the exam entry of a
// department, special HMO prices and the executive package of an admission.
void registerExamProcedures(db::Catalog &catalog);

} // namespace procedures
