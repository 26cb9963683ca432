#pragma once

namespace db { class Connection; }

namespace demo {

// Patients billed to accounts, all named CRUZ (the billed-patient list finds them by "cruz"): an
// in-patient of an HMO of class "P", an in-patient on his own account with an attending doctor,
// out-patients of a company and on their own account, an infant whose age the list does not
// know, and a sponsored out-patient.
void receivable(db::Connection &c);

} // namespace demo
