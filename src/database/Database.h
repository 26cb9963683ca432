#pragma once
#include "platform/db/Connection.h"

#include <memory>

namespace database {

// The hospital database as this program knows it: every table, function and procedure.
const db::Catalog &catalog();

// Opens the database the settings name and brings its schema up to date. A new embedded
// database is filled with the demo hospital. A server database must have been created with
// `createServerDatabase` first: an empty one is refused, so a workstation never fills it.
std::unique_ptr<db::Connection> open(const db::Settings &settings);

// `imaging --create-server-database`: on an empty database creates the schemas, the citext
// extension, the tables and functions and, unless told otherwise, the demo hospital, all in one
// transaction. Refuses a database that already holds the hospital's tables, changing nothing.
void createServerDatabase(const db::Settings &settings, bool withDemo = true);

// Fills an empty database with the demo hospital.
void createDemo(db::Connection &connection);

} // namespace database
