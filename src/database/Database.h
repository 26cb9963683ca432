#pragma once
#include "platform/db/Connection.h"

#include <memory>

namespace database {

// The hospital database as this program knows it: every table, function and procedure.
const db::Catalog &catalog();

// Opens the database the settings name and brings its schema up to date. Only a new embedded
// file, made here because the settings allow it (createNew), is filled with the demo hospital;
// the file is made readable by its owner alone, and removed again when the first opening fails.
// Refused, with nothing made or changed: settings with a problem, an embedded file that does
// not exist (unless createNew), is empty, damaged or holds no hospital database, and a server
// database that `createServerDatabase` has not created. Failures to connect say in plain words
// what is wrong and what to do; the driver's own text goes to the diagnostic log.
std::unique_ptr<db::Connection> open(const db::Settings &settings);

// What a user can do about a connection that failed with the driver's text, in plain words naming
// the file or the server, for the start-up's message; the driver's text is for the diagnostic log.
QString plainConnectFailure(const db::Settings &settings, const QString &driverText);

// `imaging --create-server-database [--with-demo]`: on an empty database creates the schemas,
// the citext extension, the tables and functions and, when asked, the demo hospital, all in one
// transaction. Refuses a database that already holds the hospital's tables, changing nothing.
void createServerDatabase(const db::Settings &settings, bool withDemo = false);

// Fills an empty database with the demo hospital.
void createDemo(db::Connection &connection);

// `imaging --set-password EMPLOYEEID`: stores the hash of a new password for an existing
// employee in one statement, with an audit line, in one transaction. Throws db::Error when the
// employee does not exist or the password is empty.
void setPassword(db::Connection &connection, const QString &employeeId, const QString &password);

// `imaging --set-opd-password`: stores the hash of the hospital's out-patient password in its
// hospital information row, with an audit line, in one transaction. Throws db::Error when there
// is no such row or the password is empty.
void setOutpatientPassword(db::Connection &connection, const QString &password);

} // namespace database
