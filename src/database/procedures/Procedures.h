#pragma once

namespace db { class Catalog; }

// The department's stored procedures, registered under their names. Each runs on the caller's
// connection, inside the caller's transaction.
namespace procedures {

void registerAll(db::Catalog &catalog);

} // namespace procedures
