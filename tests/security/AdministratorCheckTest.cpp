#include "security/AdministratorCheck.h"

#include "core/AuditLog.h"
#include "core/SaveActor.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Administrators of the imaging department A1 and A2, its clerk C1 (no administrator right) and
// a nurse N1 who holds the administrator right in the imaging program but belongs to the wards.
// The logged-in user is C1.
class DbAdministratorCheck : public DbSessionTest
{
protected:
    DbAdministratorCheck()
    {
        for (const auto &[code, department] : {std::pair{"A1", "IMG"}, std::pair{"A2", "00"}, std::pair{"C1", "IMG"},
                                               std::pair{"N1", "NUR"}})
            staff::addEmployee(db(), QLatin1String(code), QStringLiteral("pw"), QLatin1String(department));
        for (const char *code : {"A1", "A2", "N1"})
            staff::grantRight(db(), QLatin1String(code), QStringLiteral("A"));
        staff::grantRight(db(), QStringLiteral("C1"), QStringLiteral("A"), QStringLiteral("NUR"));
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        core::state().session.CurrentUser.employeecode = QStringLiteral("C1");
    }

    // Queues the administrator's answer to the next dialog: a code and password, or a Cancel.
    void answer(const QString &code, const QString &password, bool cancel = false)
    {
        frame().windows.onShow<frmDeptUserLogin>([code, password, cancel](frmDeptUserLogin &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Administrator Rights Only"));
            QTest::keyClicks(dialog.txtEmployeeCode, code);
            QTest::keyClicks(dialog.txtPassword, password);
            QTest::mouseClick(cancel ? dialog.cmdCancel : dialog.cmdOK, Qt::LeftButton);
        });
    }
    void expectRefusal()
    {
        frame().messages.expect(QStringLiteral("Access denied!"));
    }
    QString &admin() { return core::state().session.AdminEmployeeCode; }
};

TEST_F(DbAdministratorCheck, OnlyAnImagingAdministratorWithHisPasswordPasses)
{
    struct Case
    {
        const char *code;
        const char *password;
        bool cancel;
        bool passes;
    };
    const Case cases[] = {
        {"A1", "pw", false, true},
        {" a2 ", "pw", false, true},   // department 00; the code as stored
        {"N1", "pw", false, false},    // an administrator of another department
        {"A1", "wrong", false, false},
        {"A1", "pw", true, false},     // the dialog given up
        {"C1", "pw", false, false},    // an imaging employee without the administrator right
        {"", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.password + (c.cancel ? " cancelled" : ""));
        admin() = QStringLiteral("EARLIER");
        answer(QLatin1String(c.code), QLatin1String(c.password), c.cancel);
        if (!c.passes)
            expectRefusal();

        EXPECT_EQ(ModFunc::IsAdministrator(), c.passes);
        EXPECT_EQ(admin(), c.passes ? QString(QLatin1String(c.code)).trimmed().toUpper() : QStringLiteral("EARLIER"));
        if (!c.passes) {
            const ui::Message &shown = frame().messages.shown().back();
            EXPECT_EQ(shown.title, QStringLiteral("Unauthorized user"));
            EXPECT_EQ(shown.icon(), ui::Information);
        }
        frame().messages.verify();
        frame().windows.verify();
    }
    EXPECT_EQ(core::state().session.CurrentUser.employeecode, QStringLiteral("C1"));   // the session stays his
}

// The approving administrator is the acting user only while the save that asked for him runs.
TEST_F(DbAdministratorCheck, TheActingUserIsTheApprovingAdministratorOnlyForHisSave)
{
    {
        const security::ActingUser acting;   // SetupLoginID off: nobody is asked
        EXPECT_TRUE(acting.approved());
        EXPECT_EQ(acting.employeeCode(), QStringLiteral("C1"));
    }

    core::state().setup.SetupLoginID = true;
    {
        answer(QStringLiteral("A1"), QStringLiteral("pw"));
        const security::ActingUser save;
        EXPECT_TRUE(save.approved());
        EXPECT_EQ(save.employeeCode(), QStringLiteral("A1"));
        EXPECT_EQ(admin(), QStringLiteral("A1"));
        {
            answer(QStringLiteral("A2"), QStringLiteral("pw"));
            const security::ActingUser print;
            EXPECT_EQ(print.employeeCode(), QStringLiteral("A2"));
        }
        EXPECT_EQ(admin(), QStringLiteral("A1"));
    }
    EXPECT_TRUE(admin().isEmpty());

    answer(QStringLiteral("A1"), QStringLiteral("wrong"));
    expectRefusal();
    {
        const security::ActingUser refused;
        EXPECT_FALSE(refused.approved());
        EXPECT_TRUE(refused.employeeCode().isEmpty());
    }
    EXPECT_TRUE(admin().isEmpty());
}

// A save's lines may switch to a department whose SetupLoginID differs: what the save writes
// through audit::acting() still names the user it started with, never the logged-in clerk in
// place of the approving administrator, nor an empty code.
TEST_F(DbAdministratorCheck, TheSaveKeepsItsActingUserAcrossDepartments)
{
    core::State &s = core::state();
    struct Case { bool loginIdAtStart; const char *acting; };
    for (const Case c : {Case{true, "A1"}, Case{false, "C1"}}) {
        SCOPED_TRACE(c.acting);
        s.setup.SetupLoginID = c.loginIdAtStart;
        if (c.loginIdAtStart)
            answer(QStringLiteral("A1"), QStringLiteral("pw"));
        {
            const security::ActingUser save;
            ASSERT_TRUE(save.approved());
            s.setup.SetupLoginID = !c.loginIdAtStart;   // a line of another department
            EXPECT_EQ(audit::actingEmployee(), QLatin1String(c.acting));
            EXPECT_EQ(audit::acting().employee, QLatin1String(c.acting));
            s.setup.SetupLoginID = c.loginIdAtStart;
        }
        // After the save, the department's own rule again.
        s.setup.SetupLoginID = false;
        EXPECT_EQ(audit::actingEmployee(), QStringLiteral("C1"));
        EXPECT_TRUE(audit::saveActor().isEmpty());
    }
}

} // namespace
