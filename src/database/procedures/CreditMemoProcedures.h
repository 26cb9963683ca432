#pragma once

namespace db { class Catalog; }

namespace procedures {

// The cancelled items of a paid receipt and the credit memos issued for them.
void registerCreditMemoProcedures(db::Catalog &catalog);

} // namespace procedures
