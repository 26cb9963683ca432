#pragma once
#include <QString>
#include <QVariant>

namespace report {

// A value as a template prints it, with the old runtime's patterns ("0.00", "#,##0.00",
// "mm/dd/yyyy", "mmmm dd, yyyy", "hh:mm AM/PM") through the program's one formatter
// (rt::Format), chosen by the value's type; ">" and "<" print a value in upper or lower
// case. Without a pattern Money prints as "0.00" and dates in the fixed forms, never the
// machine's locale. Every text a template prints goes through here.
QString formatValue(const QVariant &value, const QString &format = {});

} // namespace report
