#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the cancellation window loads: the request's header and the lines that may still be
// cancelled, per charge slip or per item.
void registerCancellationProcedures(db::Catalog &catalog);

} // namespace procedures
