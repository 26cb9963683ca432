#pragma once
#include <QString>

// What a department gives by default: its default radiologist and its cash basis.
namespace StoredProcs {

// DefaultRadiologistCode and DefaultRadiologistName of the current department; both empty when
// the department has no default radiologist.
void LoadDefaultRadiologist();
// RevenueCashBasis ("2" when the department has no setup) and RevenueMarkup of a department.
void LoadMarkupSetup(const QString &revenueID);

} // namespace StoredProcs
