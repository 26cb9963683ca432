#pragma once

namespace db { class Catalog; }

namespace procedures {

// The look-ups' searches of doctors, nuclear-medicine technologists and revenue codes, each in
// three modes: exact (the rows the text identifies, with the columns the look-up copies), count
// (one row, RecCount, the number of list rows) and list (name first, code second).
void registerSearchProcedures(db::Catalog &catalog);

} // namespace procedures
