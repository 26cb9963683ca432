#pragma once
#include <QString>

namespace ModFunc {

// The administrator log-in in front of a guarded save: the department-user component's dialog
// ("Administrator Rights Only") for the imaging department, then the test that the employee who
// logged in has the imaging department ("IMG", or "00") as his home department. True when both
// pass; AdminEmployeeCode then holds that administrator. Otherwise "Access denied!" is shown and
// the answer is false, AdminEmployeeCode unchanged. Callers use security::ActingUser rather than
// calling this directly, so the approval ends with the save it was given for.
bool IsAdministrator();

} // namespace ModFunc

namespace security {

// The acting user of one save (or print, deletion, revocation): who is written into the rows and
// the audit record. Make one immediately before the action, after the window's own input checks:
//
//     const security::ActingUser acting;   // asks for an administrator when SetupLoginID is on
//     if (!acting.approved())
//         return;                          // refused; the check has already told the user
//     save(..., acting.employeeCode());
//
// With the department's SetupLoginID on (as it stands when the object is made), it runs
// ModFunc::IsAdministrator and the approving administrator is the acting user; with it off
// nobody is asked and the logged-in employee is the acting user. AdminEmployeeCode holds the
// administrator only while the object lives: when the outermost ActingUser goes, it is cleared,
// so an approval is never carried over to a later save (a log-off clears it as well). A nested
// one (a print inside a save) gives back the outer one's administrator when it goes.
class ActingUser
{
public:
    ActingUser();
    // For a window that works for a department of its own: that department's SetupLoginID
    // decides, not the session's current department's.
    explicit ActingUser(bool setupLoginID);
    ~ActingUser();
    ActingUser(const ActingUser &) = delete;
    ActingUser &operator=(const ActingUser &) = delete;

    // False when the administrator check was asked and refused: the action must not go on.
    bool approved() const { return m_approved; }
    // The employee code to write as the user of the action; empty when not approved.
    const QString &employeeCode() const { return m_employeeCode; }

private:
    QString m_previous;
    QString m_employeeCode;
    bool m_approved = false;
    bool m_outermost = false;
};

} // namespace security
