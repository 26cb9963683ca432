#pragma once
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The administrator log-in that a save asks for while the department's SetupLoginID is on,
// answered at its next showing: an administrator of the imaging department logs in, or the
// user cancels and "Access denied!" follows.
namespace adminlogin {

inline void useDepartmentLogIn()
{
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
}

// The next log-in dialog is answered with this code and password, whoever they belong to.
inline void answersWith(const QString &code, const QString &password)
{
    useDepartmentLogIn();
    frame().windows.onShow<frmDeptUserLogin>([code, password](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, code);
        QTest::keyClicks(d.txtPassword, password);
        d.cmdOK->click();
    });
}

inline void approves(db::Connection &db, const QString &code)
{
    staff::addEmployee(db, code, QStringLiteral("pw"), QStringLiteral("IMG"));
    staff::grantRight(db, code, QStringLiteral("A"));
    answersWith(code, QStringLiteral("pw"));
}

inline void refuses()
{
    useDepartmentLogIn();
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
    frame().messages.expect(QStringLiteral("Access denied!"));
}

} // namespace adminlogin

// The fixture's own administrator logs in, or the user cancels.
inline void answerAdministratorLogIn(bool approves, const QString &code = QStringLiteral("A1"),
                                     const QString &password = QStringLiteral("pw"))
{
    if (approves)
        adminlogin::answersWith(code, password);
    else
        adminlogin::refuses();
}
