#pragma once

namespace db { class Catalog; }

namespace procedures {

// The hospital's in-patient census of a day, prepared for its two reports (by nursing station,
// and alphabetical): each run replaces the rows of that day and kind in one transaction.
void registerCensusProcedures(db::Catalog &catalog);

} // namespace procedures
