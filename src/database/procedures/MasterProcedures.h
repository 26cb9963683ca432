#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace db { class Catalog; }

namespace procedures {

// What the master files' pick lists read: the departments' result form formats and their film
// sizes; the examination master's list, details and save.
void registerMasterProcedures(db::Catalog &catalog);

// The statement behind the examination master's list: the department's exams of the status
// ("I" inactive, anything else active) whose code begins with the text or whose name holds it.
struct ExamListStatement
{
    QString sql;
    db::Params params;
};
ExamListStatement examList(const db::Connection &c, const QString &revenueID, const QString &status,
                           const QString &text);

} // namespace procedures
