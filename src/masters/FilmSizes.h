#pragma once
#include "core/LoadedRecord.h"

#include <QString>
#include <optional>

namespace audit { struct Actor; }
namespace db { class Connection; class Recordset; }

// A department's film sizes in radiology.tbBuildFilms, as the film sizes master lists, numbers,
// adds and changes them. Departments are named by their type (Gtype).
namespace filmsizes {

struct FilmSize
{
    QString code;
    QString description;
    bool active = false;
};

// Code, Description and Active ("1" or "0") of the department's sizes, by the text of the code.
db::Recordset list(db::Connection &c, const QString &gtype);

// The department's sizes as the master's list shows them, for records::LoadedRecord: a change
// of the list after it was shown refuses the change of a size.
records::Record record(const QString &gtype);

// The department's largest code read as a whole number, plus one; "1" for a department
// without sizes. Codes that are no whole number (stored before they were refused) are passed
// over, so one of them cannot stop the numbering.
QString nextCode(db::Connection &c, const QString &gtype);

// Whether the department has a size of that code, blanks around it aside.
bool codeExists(db::Connection &c, const QString &gtype, const QString &code);

// Why a new size cannot be added as typed, or nothing: its code must be a whole number (the
// next code is counted on from the codes as numbers) and it needs a description.
std::optional<QString> checkNew(const FilmSize &size);
// Why a size cannot be stored as typed: it needs a description.
std::optional<QString> checkDescription(const FilmSize &size);

// Adds the size, code and description trimmed, under the department's revenue code too, by
// which request entry's films dialog picks its sizes.
void add(db::Connection &c, const QString &gtype, const QString &revenueId, const FilmSize &size);

// Changes the description and the active flag of the department's size of that code and writes
// the audit record "SAVE FILM", in one transaction.
void update(db::Connection &c, const QString &gtype, const FilmSize &size, const audit::Actor &actor);

} // namespace filmsizes
