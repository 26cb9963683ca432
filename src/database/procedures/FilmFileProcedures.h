#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace db { class Catalog; }

namespace procedures {

// The film file numbers issued to patients, as the file numbers inquiry reads them, and the
// loans of patients' films out of the department.
void registerFilmFileProcedures(db::Catalog &catalog);

// The statement behind the file numbers list: FileNum, HospNum and Name ("LAST, FIRST MIDDLE")
// of the numbers issued by the departments of the type. Display "0": the 100 latest issuances,
// newest first; "2" the numbers that begin with the text; "3" the numbers of patients whose
// last name begins with the text, or whose "LAST, FIRST" does when the text holds a comma; "1"
// (or any other) every number by file number. "0" and "1" ignore the text.
struct FileNumberStatement
{
    QString sql;
    db::Params params;
};
FileNumberStatement fileNumberList(const db::Connection &c, qint64 gtype, const QString &display, const QString &text);

} // namespace procedures
