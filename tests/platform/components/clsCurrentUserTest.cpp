#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmUserLogin.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Refusal = QStringLiteral("Invalid employee code or password.");

class DbSession : public DbTest
{
protected:
    DbSession()
    {
        staff::addEmployee(db(), QStringLiteral("E1001"), QStringLiteral("open sesame"), QStringLiteral("IMG"),
                           QStringLiteral("Reyes"), QStringLiteral("Amelia"));
        staff::addEmployee(db(), QStringLiteral("E1002"), QStringLiteral("clerk"), QStringLiteral("IMG"));
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbSession() override
    {
        user = clsCurrentUser();
        clsCurrentUser::setConnector(m_previous);
    }

    clsCurrentUser user;

private:
    clsCurrentUser::Connector m_previous;
};

TEST_F(DbSession, CodeAndPasswordOpenTheSessionOnItsOwnConnection)
{
    QString serverShown;
    frame().windows.onShow<frmUserLogin>([&serverShown](frmUserLogin &dialog) {
        serverShown = dialog.lblServer->text();
        QTest::keyClicks(dialog.txtEmployeeCode, QStringLiteral(" e1001"));
        QTest::keyClick(dialog.txtEmployeeCode, Qt::Key_Return);   // on to the password, nothing sent yet
        QTest::keyClicks(dialog.txtPassword, QStringLiteral("open sesame"));
        QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    });
    user.PasswordDeptCode = QStringLiteral("IMG");
    user.ShowMain();

    EXPECT_EQ(serverShown, user.ServerName);
    EXPECT_FALSE(serverShown.isEmpty());
    ASSERT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, QStringLiteral("E1001"));   // as stored, whatever case was typed
    EXPECT_EQ(user.employeename, QStringLiteral("Amelia Reyes"));
    EXPECT_EQ(user.Initial, QStringLiteral("AR"));
    ASSERT_NE(user.SQLConnection, nullptr);
    EXPECT_NE(user.SQLConnection, &db());
    EXPECT_EQ(user.Connection(), user.SQLConnection);
    EXPECT_TRUE(user.serverpassword().isEmpty());
}

// The refusal does not tell a wrong password from an unknown code.
TEST_F(DbSession, WrongPasswordAndUnknownCodeAreRefusedAlike)
{
    QStringList texts;
    for (const auto &[code, password] : {std::pair{"E1001", "open sesame "}, std::pair{"E9999", "open sesame"}}) {
        SCOPED_TRACE(code);
        frame().messages.expect(Refusal);
        staff::logInWith(QString::fromLatin1(code), QString::fromLatin1(password));
        user.ShowMain();
        EXPECT_FALSE(user.Connected);
        EXPECT_TRUE(user.employeecode.isEmpty());
        texts << frame().messages.shown().back().text + frame().messages.shown().back().title;
    }
    EXPECT_EQ(texts.value(0), texts.value(1));
}

TEST_F(DbSession, CancelledLogInLeavesNobodyLoggedIn)
{
    staff::logInWith(QStringLiteral("E1001"), QStringLiteral("open sesame"));
    user.ShowMain();
    ASSERT_TRUE(user.Connected);
    staff::cancelLogIn();
    user.ShowMain();
    EXPECT_FALSE(user.Connected);
    EXPECT_TRUE(user.employeecode.isEmpty());
}

TEST_F(DbSession, RightsAreTheEmployeesForTheDepartmentOfTheLogIn)
{
    staff::grantRight(db(), QStringLiteral("E1001"), QStringLiteral("A"));
    staff::grantRight(db(), QStringLiteral("E1001"), QStringLiteral("S"), QStringLiteral("XR"));
    staff::grantRight(db(), QStringLiteral("E1002"), QStringLiteral("S"));
    user.PasswordDeptCode = QStringLiteral("IMG");
    EXPECT_FALSE(user.HAVE_RIGHTS(QStringLiteral("A")));   // nobody logged in yet

    staff::logInWith(QStringLiteral("E1001"), QStringLiteral("open sesame"));
    user.ShowMain();
    EXPECT_TRUE(user.HAVE_RIGHTS(QStringLiteral("A")));
    EXPECT_FALSE(user.HAVE_RIGHTS(QStringLiteral("S")));   // granted for another department
    EXPECT_TRUE(user.CheckUserSettings());

    staff::logInWith(QStringLiteral("E1002"), QStringLiteral("clerk"));
    user.ShowMain();
    EXPECT_TRUE(user.HAVE_RIGHTS(QStringLiteral("S")));
    EXPECT_FALSE(user.HAVE_RIGHTS(QStringLiteral("A")));
    EXPECT_FALSE(user.CheckUserSettings());
}

TEST_F(DbSession, ADatabaseThatCannotBeOpenedIsReportedAndNobodyLogsIn)
{
    clsCurrentUser::setConnector([]() -> std::unique_ptr<db::Connection> {
        throw db::Error(db::Error::Kind::ConnectionLost, QStringLiteral("server down"));
    });
    frame().messages.expect(QStringLiteral("Cannot open the database.\n\nserver down"));
    user.ShowMain();
    EXPECT_FALSE(user.Connected);
    EXPECT_EQ(user.SQLConnection, nullptr);
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

} // namespace

namespace {

// After a refusal the cursor waits where the user has something to type: the code box while it is
// empty, else the password box (which the refusal empties).
TEST_F(DbSession, ARefusalPutsTheCursorWhereTheUserMustTypeNext)
{
    struct Case { const char *code; const char *password; bool inCodeBox; };
    const Case cases[] = {
        {"", "", true}, {"", "open sesame", true}, {"  ", "", true},
        {"E1001", "", false}, {"E1001", "wrong", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.code << "\" \"" << c.password << '"');
        frame().messages.expect(Refusal);
        frame().windows.onShow<frmUserLogin>([&c](frmUserLogin &dialog) {
            QTest::keyClicks(dialog.txtEmployeeCode, QString::fromLatin1(c.code));
            QTest::keyClicks(dialog.txtPassword, QString::fromLatin1(c.password));
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            EXPECT_EQ(dialog.focusWidget(), c.inCodeBox ? static_cast<QWidget *>(dialog.txtEmployeeCode) : dialog.txtPassword);
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        });
        user.ShowMain();
        EXPECT_FALSE(user.Connected);
    }
}

} // namespace
