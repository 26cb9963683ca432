#pragma once
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The department asks for an administrator's log-in at its guarded saves (SetupLoginID), and the
// next log-in dialog is answered: the administrator logs in, or the user cancels and the refusal
// "Access denied!" is expected.
inline void answerAdministratorLogIn(bool approves, const QString &code = QStringLiteral("A1"),
                                     const QString &password = QStringLiteral("pw"))
{
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    frame().windows.onShow<frmDeptUserLogin>([approves, code, password](frmDeptUserLogin &d) {
        if (!approves) {
            d.cmdCancel->click();
            return;
        }
        QTest::keyClicks(d.txtEmployeeCode, code);
        QTest::keyClicks(d.txtPassword, password);
        d.cmdOK->click();
    });
    if (!approves)
        frame().messages.expect(QStringLiteral("Access denied!"));
}
