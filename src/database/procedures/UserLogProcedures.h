#pragma once

namespace db { class Catalog; }

namespace procedures {

// The search of the users' logs behind the user log viewer and its printed list.
void registerUserLogProcedures(db::Catalog &catalog);

} // namespace procedures
