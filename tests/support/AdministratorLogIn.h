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

inline void approves(db::Connection &db, const QString &code)
{
    staff::addEmployee(db, code, QStringLiteral("pw"), QStringLiteral("IMG"));
    staff::grantRight(db, code, QStringLiteral("A"));
    useDepartmentLogIn();
    frame().windows.onShow<frmDeptUserLogin>([code](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, code);
        QTest::keyClicks(d.txtPassword, "pw");
        d.cmdOK->click();
    });
}

inline void refuses()
{
    useDepartmentLogIn();
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
    frame().messages.expect(QStringLiteral("Access denied!"));
}

} // namespace adminlogin
