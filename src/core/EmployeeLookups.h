#pragma once
#include <QString>

namespace ModFunc {

// True when the employee's home department in the hospital's employee table is the imaging
// department ("IMG") or "00". The code is looked up as given; a failing read passes to the caller.
bool IsImagingEmployee(const QString &employeeCode);

} // namespace ModFunc
