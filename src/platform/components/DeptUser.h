#pragma once
#include "platform/components/clsMain.h"

namespace components {

// The program's department-user component. Its dialog asks for an employee code and password
// once; Valid is true only when the session's own password check accepts them and the employee
// is an administrator (right "A") of the department PasswordDeptCode. A refusal closes the dialog
// too: the caller tells the user. employeecode is the code typed, or the stored one when the
// password matched.
class DeptUser final : public Rolecheck::clsMain
{
public:
    void ShowMain() override;
    // The dialog's check of one attempt; fills employeecode and Valid.
    void logIn(const QString &code, const QString &password);
};

} // namespace components
