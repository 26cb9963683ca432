#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the one-day reports prepare before their templates run: the day's films used and spoiled,
// the in-patient and out-patient census of a department type, and the day's discharges. Each
// replaces, in one transaction, the rows it wrote before for the same user (or day).
void registerDailyReportProcedures(db::Catalog &catalog);

} // namespace procedures
