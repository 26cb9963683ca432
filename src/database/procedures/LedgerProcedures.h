#pragma once

namespace db { class Catalog; }

namespace procedures {

// The patient's ledger: the account header of a stay or visit, and the department ledger of an
// admission prepared for its report, each run replacing the user's earlier rows in one
// transaction.
void registerLedgerProcedures(db::Catalog &catalog);

} // namespace procedures
