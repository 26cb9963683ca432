#include "core/DepartmentContext.h"

#include "core/State.h"

namespace core {

DepartmentContext DepartmentContext::current()
{
    const State &s = state();
    // The setting holds a number; one that is not (an empty one) counts as off, like "0".
    return {s.department.CurrentRevenueID, s.department.CurrentDepartmentGtype, s.hospital.SiteCode,
            s.ris.RisExamClearanceCheck.trimmed().toDouble() != 0};
}

} // namespace core
