#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the main window's gates send before they open another department's window: the films a
// request used and spoiled (and the film stock card's movements), whether the patient's account still allows a cancellation, and the
// result format of a request's examination. (The requests that may still be cancelled are
// searched with the other request searches.)
void registerGateProcedures(db::Catalog &catalog);

} // namespace procedures
