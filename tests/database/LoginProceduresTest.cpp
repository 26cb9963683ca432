/*
 * Logs in through the login procedure on two connections and reads the stored row back to compare
 * it with what was sent; a second test saves a workstation's access flags and reads them back
 * through one procedure. The arguments of these calls are positional text, so their order has to
 * match what each procedure expects.
 */
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

namespace {

class DbLoginProcedures : public DbTest
{
protected:
    // Each log-in proposes the same sequence, 7, so two calls that return different numbers show
    // the proposal does not decide the row's number.
    db::Recordset logIn(db::Connection &c, const QString &employee, const QString &when, const QString &logout = {})
    {
        return c.call("radiology.SP_Radiology_UserLogin", {QStringLiteral("7"), employee, QStringLiteral("LogIn:"), when, logout});
    }
};

// Two workstations logging in at once each get a row of their own, whatever sequence the client
// proposed; an empty log-out time is no log-out.
TEST_F(DbLoginProcedures, EachLogInGetsARowNumberedByTheDatabase)
{
    const auto other = database().connectAgain();
    const qint64 first = logIn(db(), QStringLiteral("E1"), QStringLiteral("2/3/2024 1:05:09 PM")).integer(0, "LogSequence");
    const qint64 second = logIn(*other, QStringLiteral("E2"), QStringLiteral("2/3/2024 1:05:09 PM")).integer(0, "LogSequence");
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);

    const db::Recordset row = db().query("SELECT EmployeeID, Remarks, LogInDate, LogOutDate FROM "
                                         "radiology.tbRadiology_UserLogin WHERE LogSequence = :seq",
                                         {{":seq", first}});
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row.text(0, "EmployeeID"), QStringLiteral("E1"));
    EXPECT_EQ(row.text(0, "Remarks"), QStringLiteral("LogIn:"));
    // The text is read month first: 2/3/2024 1:05:09 PM is 3 February at 13:05:09, not 2 March.
    EXPECT_EQ(row.dateTime(0, "LogInDate"), QDateTime(QDate(2024, 2, 3), QTime(13, 5, 9)));
    EXPECT_TRUE(row.isNull(0, "LogOutDate"));
}

TEST_F(DbLoginProcedures, WorkstationAccessIsRegisteredAndReadBack)
{
    // A first argument of 2 reads and 1 saves.
    const auto read = [this] { return db().call("radiology.Sp_RadioAccess", {QStringLiteral("2"), QStringLiteral("ward`s pc")}); };
    EXPECT_TRUE(read().empty());
    db().call("radiology.Sp_RadioAccess", {QStringLiteral("1"), QStringLiteral("ward`s pc"), QStringLiteral("1"),
                                           QStringLiteral("0"), QStringLiteral("1")});
    // Only the first flag differs from the save before, 1 then 0; one row holding the new value
    // shows that saving the same name again replaces it.
    db().call("radiology.Sp_RadioAccess", {QStringLiteral("1"), QStringLiteral("ward`s pc"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("1")});
    const db::Recordset row = read();
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row.text(0, "ResultEntry"), QStringLiteral("0"));
    EXPECT_EQ(row.text(0, "Charging"), QStringLiteral("0"));
    EXPECT_EQ(row.text(0, "PrevResults"), QStringLiteral("1"));
}

} // namespace
