#pragma once

namespace db { class Catalog; }

namespace procedures {

// The film file numbers issued to patients, as the file numbers inquiry reads them.
void registerFilmFileProcedures(db::Catalog &catalog);

} // namespace procedures
