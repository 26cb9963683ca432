#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace db { class Catalog; }

namespace procedures {

// The request-form queues: the package lines and the prepaid charges whose request form is not
// printed yet, in one layout, the names the package window looks up, and the clinics' requests
// with the department's notes on them.
void registerRequestFormProcedures(db::Catalog &catalog);

// The statement behind the clinics' request queue: the department's lines in the order they
// came, all of them for mode "0", else those whose patient's last name ("1"), admission number
// ("2") or hospital number ("3") begins with the text. No statement (empty sql) for another mode.
struct ClinicQueueStatement
{
    QString sql;
    db::Params params;
};
ClinicQueueStatement clinicQueue(const db::Connection &c, const QString &mode, const QString &revenueID,
                                 const QString &text);

} // namespace procedures
