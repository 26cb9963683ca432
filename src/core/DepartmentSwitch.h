#pragma once
#include <QString>

// Switching the current department (core::state().department) to the department of a revenue
// code, and the three look-ups the switch is made of.
namespace StoredProcs {

// Reloads the employee's department slots with all his departments, active or not, and makes
// current the last slot whose department type (Gtype) is that of the revenue code: the code's
// own active department row, or else the active department that the hospital's revenue codes
// assign it to (supplies and medicines). DeptIndex becomes that slot, 1 when none matches. A
// code without a type leaves the context as it was, and so does a match beyond the twentieth
// slot. It does not load the department's setup record: the caller does, right after.
void SetCurrentDepartment(const QString &revenueID);

} // namespace StoredProcs

namespace ModFunc {

// The department type of the department row with that revenue code (only an active one with
// activeOnly); 0 when there is none. A failing read is reported and answers 0.
qint16 GetRevenuetype(const QString &revenueID, bool activeOnly);
// The type of the active department to which the hospital's active revenue codes assign this
// code; 0 when there is none. A code the hospital assigns to no department is reported.
qint16 GetSupplyMedsRevType(const QString &revenueID);
// The slot number of the employee's last department of that type in his department list (the
// same rows in the same order as the slots); 1 when none matches. Types are compared as text.
qint16 GetDepartmentIndex(const QString &gtype, bool activeOnly);

} // namespace ModFunc
