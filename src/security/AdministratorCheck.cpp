#include "security/AdministratorCheck.h"

#include "core/SaveActor.h"
#include "core/EmployeeLookups.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/ui/MessageBox.h"

#include <vector>

namespace ModFunc {

bool IsAdministrator()
{
    Rolecheck::clsMain &deptUser = components::required(components::globals().DeptUser);
    deptUser.PasswordDeptCode = QStringLiteral("IMG");
    deptUser.Passwordtitle = QStringLiteral("Administrator Rights Only");
    // The session's connection of the moment: a log-off replaces it.
    deptUser.Connection = &core::db();
    deptUser.ShowMain();
    // Asked whatever the dialog's outcome; a given-up dialog leaves no code, which no employee has.
    const bool imaging = IsImagingEmployee(deptUser.employeecode);
    if (imaging && deptUser.Valid) {
        core::state().session.AdminEmployeeCode = deptUser.employeecode;
        return true;
    }
    ui::msgBox(QStringLiteral("Access denied!"), ui::Ok | ui::Information, QStringLiteral("Unauthorized user"));
    return false;
}

} // namespace ModFunc

namespace security {

namespace {

int actingUsers = 0;   // ActingUser objects alive
// The save actor each living ActingUser replaced, innermost last: a nested one gives it back.
std::vector<QString> replacedActors;

} // namespace

ActingUser::ActingUser()
    : ActingUser(core::state().setup.SetupLoginID)
{
}

ActingUser::ActingUser(bool setupLoginID)
    : m_outermost(actingUsers == 0)
{
    core::State &s = core::state();
    m_previous = s.session.AdminEmployeeCode;
    if (!setupLoginID) {
        m_approved = true;
        m_employeeCode = s.session.CurrentUser.employeecode;
    } else if (ModFunc::IsAdministrator()) {
        m_approved = true;
        m_employeeCode = s.session.AdminEmployeeCode;
    }
    // Counted only once made: a check that fails with an error leaves no object to count.
    replacedActors.push_back(audit::saveActor());
    if (m_approved)
        audit::setSaveActor(m_employeeCode);
    ++actingUsers;
}

ActingUser::~ActingUser()
{
    --actingUsers;
    core::state().session.AdminEmployeeCode = m_outermost ? QString() : m_previous;
    audit::setSaveActor(m_outermost ? QString() : replacedActors.back());
    replacedActors.pop_back();
}

} // namespace security
