/*
 * Moves the department context shared through core::state() to a line's department and puts it
 * back afterwards. A keeper has to be made before the first switch, since it copies the department
 * at construction.
 */
#include "requests/shared/LineDepartment.h"

#include "core/ChargeSlipNumbers.h"
#include "core/DepartmentSwitch.h"
#include "security/DepartmentSetup.h"

namespace requests {

void switchToLineDepartment(const QString &lineRevenueID)
{
    core::State &s = core::state();
    if (!s.setup.SetupUnifiedSections)
        return;
    s.handover.LineRevenueID = lineRevenueID;
    if (lineRevenueID != s.department.CurrentRevenueID) {
        StoredProcs::SetCurrentDepartment(lineRevenueID);
        StoredProcs::LoadDepartmentSetup(s.department.CurrentRevenueID);
    }
}

DepartmentContextKeeper::DepartmentContextKeeper()
    : m_department(core::state().department)
{
}

void DepartmentContextKeeper::restore() const
{
    core::State &s = core::state();
    // Compared before the copy goes back: afterwards the two IDs would be equal and the setup
    // record would stay the line's.
    const bool switched = s.department.CurrentRevenueID != m_department.CurrentRevenueID;
    s.department = m_department;
    if (switched)
        security::reloadDepartmentSetup(m_department.CurrentRevenueID);
}

} // namespace requests
