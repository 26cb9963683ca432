#pragma once

namespace db { class Catalog; }

namespace procedures {

// The company funds of out-patients: which visits are charged to a fund, the allocations and
// their balances, the company payments that draw charges from them.
void registerFundProcedures(db::Catalog &catalog);

} // namespace procedures
