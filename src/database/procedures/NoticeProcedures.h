#pragma once

namespace db { class Catalog; }

namespace procedures {

// What the main window counts once a minute: pending ward requests, the appointments due today,
// the discharge notices a department has not cleared yet, and whether today is a holiday.
void registerNoticeProcedures(db::Catalog &catalog);

} // namespace procedures
