#include "platform/components/clsCurrentUser.h"
#include "platform/components/LogInThrottle.h"
#include "platform/components/frmUserLogin.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <limits>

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

// The account without a password is refused as slowly as any other, so the time a refusal
// takes does not tell which codes have no password.
TEST_F(DbSession, AnAccountWithoutAPasswordTakesAsLongToRefuseAsAnUnknownCode)
{
    db().execute("UPDATE password.tbPasswordMain SET PasswordHash = '' WHERE EmployeeID = 'E1002'");
    user.SQLConnection = &db();
    // The two are timed in turns and each keeps its fastest try, so a busy machine that stalls
    // one try does not decide the outcome. A refusal that skipped the check would be a thousand
    // times faster, so a wide margin still catches it.
    qint64 unknown = std::numeric_limits<qint64>::max();
    qint64 noPassword = unknown;
    const auto time = [this](const QString &code, qint64 &best) {
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(user.logIn(code, QStringLiteral("a guess")));
        best = std::min(best, t.nsecsElapsed());
    };
    for (int i = 0; i < 5; ++i) {
        time(QStringLiteral("E9999"), unknown);
        time(QStringLiteral("E1002"), noPassword);
    }
    EXPECT_GT(noPassword * 20, unknown) << noPassword << " ns against " << unknown << " ns";
    user.SQLConnection = nullptr;
}

// After three failures in a row each further one makes the next attempt wait a second more, at
// most ten; a success starts the count again.
TEST(LogInThrottle, WaitsOneSecondMorePerFailureAfterThree)
{
    qint64 now = 5000;
    const auto previous = components::LogInThrottle::setClock([&now] { return now; });
    components::LogInThrottle throttle;
    const qint64 waits[] = {0, 0, 0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 10000, 10000};
    for (const qint64 expected : waits) {
        SCOPED_TRACE(throttle.failuresInARow() + 1);
        EXPECT_EQ(throttle.failed(), expected);
        EXPECT_EQ(throttle.remaining(), expected);
        now += 400;
        EXPECT_EQ(throttle.remaining(), std::max<qint64>(0, expected - 400));
        now += expected;
    }
    throttle.succeeded();
    EXPECT_EQ(throttle.failed(), 0);
    components::LogInThrottle::setClock(previous);
}

// The dialog: an attempt during the wait is not checked, even with the right password; every
// refusal is in the diagnostic log with the code tried and never the password.
TEST_F(DbSession, TheDialogMakesTheFifthAttemptWaitAndLogsEachRefusedCode)
{
    qint64 now = 0;
    const auto previous = components::LogInThrottle::setClock([&now] { return now; });
    bool shownDuringWait = false;
    frame().windows.onShow<frmUserLogin>([&](frmUserLogin &dialog) {
        const auto attempt = [&dialog](const QString &code, const QString &password) {
            dialog.txtEmployeeCode->setText(code);
            dialog.txtPassword->setText(password);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        };
        for (const char *code : {"E1001", "E1002", "E9999", "E1001"})
            attempt(QString::fromLatin1(code), QStringLiteral("wrong guess"));
        attempt(QStringLiteral("E1001"), QStringLiteral("open sesame"));
        shownDuringWait = dialog.isVisible();
        now += 1000;
        attempt(QStringLiteral("E1001"), QStringLiteral("open sesame"));
    });
    for (int i = 0; i < 3; ++i)
        frame().messages.expect(Refusal);
    frame().messages.expect(Refusal + QStringLiteral("\n\nWait 1 s before the next try."));
    frame().messages.expect(QStringLiteral("Wait 1 s before the next try."));
    user.ShowMain();

    EXPECT_TRUE(shownDuringWait);
    EXPECT_TRUE(user.Connected);
    const QString log = frame().diagnostics();
    EXPECT_TRUE(log.contains(QStringLiteral("Refused the employee code \"E9999\" (3 failed in a row)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Refused the employee code \"E1001\" (4 failed in a row)")));
    EXPECT_FALSE(log.contains(QStringLiteral("guess")));
    EXPECT_FALSE(log.contains(QStringLiteral("sesame")));
    components::LogInThrottle::setClock(previous);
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
    // Each case comes well after the one before, so the throttle lets every attempt be checked.
    qint64 now = 0;
    const auto previous = components::LogInThrottle::setClock([&now] { return now; });
    for (const Case &c : cases) {
        now += 60'000;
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
    components::LogInThrottle::setClock(previous);
}

} // namespace
