#pragma once

namespace db { class Catalog; }

namespace schema {

// Raise with every change of the schema below, so that an older program refuses a newer database.
constexpr int Version = 1;

// Every table of the hospital database, one function per named database.
void define(db::Catalog &catalog);
void patientData(db::Catalog &catalog);

} // namespace schema
