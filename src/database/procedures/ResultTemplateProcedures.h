#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the result report templates read: the narrative of a request or of one of its stored
// versions, and a user's name by code.
void registerResultTemplateProcedures(db::Catalog &catalog);

} // namespace procedures
