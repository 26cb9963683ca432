#pragma once

namespace db { class Catalog; }

namespace procedures {

// The department's film loans as the status list and the two lending reports read them.
void registerFilmLoanStatusProcedures(db::Catalog &catalog);

} // namespace procedures
