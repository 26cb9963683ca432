#pragma once
#include <QString>

namespace Rolecheck {

// The department-user component: its own log-in dialog, used for the administrator check.
class clsMain
{
public:
    static constexpr char ProgID[] = "Rolecheck.clsMain";
    virtual ~clsMain() = default;

    // Shows the log-in dialog modally and returns once the user logged in or gave up;
    // employeecode and Valid then describe that showing (given up: Valid is false).
    virtual void ShowMain() = 0;

    QString PasswordDeptCode;
    QString Passwordtitle;
    QString employeecode;
    bool Valid = false;
};

} // namespace Rolecheck
