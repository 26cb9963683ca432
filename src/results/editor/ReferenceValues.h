#pragma once
#include "core/AuditLog.h"

#include <QString>

namespace db { class Connection; class Recordset; }

// The nuclear-medicine exams' reference values without their window: an entry is added under
// the next entry number with its audit record, and an exam's entries are listed.
namespace referencevalues {

struct Entry
{
    QString examCode;
    QString minValue;
    QString maxValue;
    QString normalValue;
    QString units;
    QString gender;           // "M", "F" or empty
    QString guide;
};

// Stores the entry (texts trimmed) under the highest entry number plus one, 0 for the first,
// with its audit record under `actor`, in one transaction; returns the number. Two workstations
// adding at once queue on the number and never share one.
qint64 add(db::Connection &c, const Entry &entry, const audit::Actor &actor);

// NormalValue, Guide and Gender of the exam's entries, in the order they were added.
db::Recordset list(db::Connection &c, const QString &examCode);

} // namespace referencevalues
