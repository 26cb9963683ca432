#pragma once
#include <QString>

namespace db { class Connection; }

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

    // Written before ShowMain: the department whose administrators may log in ("IMG"), the
    // dialog's title, and the connection the credentials are checked on (the session's).
    QString PasswordDeptCode;
    QString Passwordtitle;
    db::Connection *Connection = nullptr;
    QString employeecode;
    bool Valid = false;
};

} // namespace Rolecheck
