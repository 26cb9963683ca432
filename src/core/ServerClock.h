#pragma once
#include <QDate>
#include <QDateTime>

// The database server's clock: records are stamped and office hours tested with it, never with
// the workstation's, so every workstation of the department agrees on the date and time. Each
// call asks the server again; a failure passes to the caller.
namespace StoredProcs {

// Today on the server (a date: no time of day).
QDate GetServerDate();
// The server's date and time.
QDateTime GetServerDateTime();

} // namespace StoredProcs

namespace ModFunc {

// Copies the server's date and time into the process-wide ServerNow, which the ward request
// windows stamp a whole save with.
void GetServerNow();

} // namespace ModFunc
