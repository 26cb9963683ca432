#pragma once

namespace db { class Catalog; }

namespace procedures {

// The request-form queues: the package lines and the prepaid charges whose request form is not
// printed yet, in one layout, and the names the package window looks up.
void registerRequestFormProcedures(db::Catalog &catalog);

} // namespace procedures
