#pragma once
#include <QString>
#include <QVariant>

namespace report {

// A value as a template prints it, with the old runtime's format tokens: "0.00", "#,##0.00",
// "#####.00", "0%", "mm/dd/yyyy", "mmmm dd, yyyy", "hh:mm AM/PM" ("mm" is the month unless
// it follows an hour), ">" for upper case. Without a format: Money as "0.00", dates as
// M/d/yyyy, date-times as M/d/yyyy h:mm:ss AM/PM, never the machine's locale.
// Every text a template prints goes through this one function, so it can later hand over to
// the program's shared formatter without a template noticing.
QString formatValue(const QVariant &value, const QString &format = {});

} // namespace report
