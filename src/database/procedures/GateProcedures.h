#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the main window's gates send before they open another department's window: the films a
// request used and spoiled, the requests that may still be cancelled and whether the patient's
// account still allows it, and the result format of a request's examination.
void registerGateProcedures(db::Catalog &catalog);

} // namespace procedures
