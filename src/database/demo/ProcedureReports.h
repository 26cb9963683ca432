#pragma once

namespace db { class Connection; }

namespace demo {

// The procedure, inventory and cardiology reports' part of the demo: the month's portable X-ray
// lines, the consignment lists of the department and of the catheterisation laboratory, and
// last month's lines of AQUINO (the sponsored patient of the income reports): a coronary
// angiogram in the catheterisation laboratory ("C1") with its supplies, a PET-CT ("P4") and
// heart-station ("HS") lines, one of them still owed by her HMO.
void procedureReports(db::Connection &c);

} // namespace demo
