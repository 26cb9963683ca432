#pragma once
#include "pricing/MarkupSettings.h"

#include <QHash>
#include <QString>

namespace core { struct DepartmentSetup; }

namespace pricing {

struct ConditionVariant;

// The department's surcharge settings read from its setup row (column name to text). A value
// that is empty or not a number reads as 0; a bound of the regular hours that is no time of day
// is left null.
namespace MarkupLoader {

MarkupSettings read(const QHash<QString, QString> &row, const ConditionVariant &variant);
// The settings the department's setup record holds (its company mode, where the window reads it,
// and the exemptions from the highest mark-up limit), taken from the record as its loader filled
// it, never read again from the row.
void takeDepartmentSettings(MarkupSettings &settings, const core::DepartmentSetup &setup, const ConditionVariant &variant);
// The option mark-up's value text read as a number, as the settings' values are.
Money value(const QString &text);
// "hh:mm:ss" (or any time of day the program reads) as a time; null when it is none.
QTime timeOfDay(const QString &text);

} // namespace MarkupLoader

} // namespace pricing
