#include "platform/components/DeptUser.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/ui/Windows.h"

namespace components {

void DeptUser::ShowMain()
{
    employeecode.clear();
    Valid = false;
    frmDeptUserLogin &dialog = ui::form<frmDeptUserLogin>();
    dialog.User = this;
    struct Release
    {
        frmDeptUserLogin &dialog;
        ~Release() { dialog.User = nullptr; }
    } release{dialog};
    ui::showModal(dialog);
}

void DeptUser::logIn(const QString &code, const QString &password)
{
    employeecode = code.trimmed();
    Valid = false;
    if (!Connection)
        return;
    // The session's check, on a session object of its own over the same connection, so the
    // logged-in user stays who he is whatever is typed here.
    clsCurrentUser who;
    who.SQLConnection = Connection;
    who.PasswordDeptCode = PasswordDeptCode;
    if (!who.logIn(code, password))
        return;
    employeecode = who.employeecode;
    Valid = who.CheckUserSettings();
}

} // namespace components
