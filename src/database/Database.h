#pragma once
#include "platform/db/Connection.h"

#include <memory>

namespace database {

// The hospital database as this program knows it: every table, function and procedure.
const db::Catalog &catalog();

// Opens the database the settings name and brings its schema up to date. A new embedded
// database is filled with the demo hospital; a server database is filled by `createDemo`.
std::unique_ptr<db::Connection> open(const db::Settings &settings);

// Fills an empty database with the demo hospital (scripts/create-server-database uses it).
void createDemo(db::Connection &connection);

} // namespace database
