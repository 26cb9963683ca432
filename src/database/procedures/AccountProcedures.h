#pragma once

namespace db { class Catalog; }

namespace procedures {

// A patient's account: the company it is charged to, the charges already posted to it, and
// what the patient still owes on older accounts.
void registerAccountProcedures(db::Catalog &catalog);

} // namespace procedures
