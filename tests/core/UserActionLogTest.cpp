/*
 * Checks how user-action phrases are appended to the Remarks of a log-in row. When the named
 * employee is the one logged in, the row is the one whose LogSequence the session holds; for
 * another employee it is their newest row without a log-out date. The session state therefore has
 * to be set with logIn(), and with useConnection() when a second workstation is played, before
 * Update_LogFile is called. The request log line goes to a table of its own, and failures of both
 * reach the diagnostic log.
 */
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

// A database with log-in rows, and the session logged in as one of them.
class DbUserActionLog : public DbSessionTest
{
protected:
    void useConnection(db::Connection &connection) { core::state().session.CurrentUser.SQLConnection = &connection; }

    // Changes the session state alone; the row itself must already come from addLogin().
    void logIn(const QString &employee, qint64 sequence)
    {
        core::state().session.UserEmployeeCode = employee;
        core::state().session.LoginSequence = sequence;
    }

    // Returns the new row's LogSequence, read back as the highest in the table, so it relies on
    // sequence numbers growing with each insert. An open row is one whose LogOutDate is NULL.
    qint64 addLogin(const QString &employee, const QVariant &remarks, bool open = true)
    {
        db().execute("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, Remarks, LogInDate, LogOutDate) "
                     "VALUES (:employee, :remarks, :in, :out)",
                     {{":employee", employee},
                      {":remarks", remarks},
                      {":in", TestDatabase::FixedNow},
                      {":out", open ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(TestDatabase::FixedNow)}});
        return db().query("SELECT MAX(LogSequence) AS seq FROM radiology.tbRadiology_UserLogin").integer(0, "seq");
    }

    QString remarks(qint64 sequence)
    {
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE LogSequence = :seq",
                          {{":seq", sequence}})
            .text(0, "Remarks");
    }
};

TEST_F(DbUserActionLog, PhrasesFollowOneAnotherInTheSessionsRow)
{
    struct Case { const char *name; QVariant stored; QStringList phrases; const char *expected; };
    const Case cases[] = {
        {"first phrase after log-in", "LogIn:", {"Open In-Patient Request Entry Form; "},
         "LogIn:Open In-Patient Request Entry Form; "},
        {"two in a row, nothing between", "LogIn:", {"Click Save; ", "Exit Cancellation Form;"},
         "LogIn:Click Save; Exit Cancellation Form;"},
        {"NULL remarks count as empty", QVariant(QMetaType::fromType<QString>()), {"Open User Logs;"}, "Open User Logs;"},
        {"an apostrophe is stored as typed", "LogIn:", {"Click Save Cancelled exam of O'NEIL; "},
         "LogIn:Click Save Cancelled exam of O'NEIL; "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a row of its own, so text from an earlier case cannot leak into the
        // expected remarks.
        const qint64 row = addLogin("E100", c.stored);
        logIn("E100", row);
        for (const QString &phrase : c.phrases)
            core::SharedFunctions().Update_LogFile("E100", phrase);
        EXPECT_EQ(remarks(row), QString::fromUtf8(c.expected));
    }
}

TEST_F(DbUserActionLog, TwoSessionsOfOneEmployeeEachKeepTheirOwnRow)
{
    // The same employee logged in on two workstations: the older session writes to its own
    // row, not to the newer one that a "first open row" read might hand it.
    const qint64 first = addLogin("E100", "LogIn:");
    const qint64 second = addLogin("E100", "LogIn:");
    // A second connection to the same database stands for the other workstation. The session state
    // is shared by both, so connection and sequence are switched together.
    const std::unique_ptr<db::Connection> otherWorkstation = database().connectAgain();

    logIn("E100", first);
    core::SharedFunctions().Update_LogFile("E100", "Open Assessment Entry; ");
    useConnection(*otherWorkstation);
    logIn("E100", second);
    core::SharedFunctions().Update_LogFile("E100", "Open User Logs;");
    useConnection(db());
    logIn("E100", first);
    // Back on the first workstation, E100's newest row is the second one, yet the phrase must go
    // to the first because the session's sequence says so.
    core::SharedFunctions().Update_LogFile("E100", "Click Save; ");

    EXPECT_EQ(remarks(first), "LogIn:Open Assessment Entry; Click Save; ");
    EXPECT_EQ(remarks(second), "LogIn:Open User Logs;");
}

TEST_F(DbUserActionLog, AnotherEmployeesPhraseGoesToTheirNewestOpenRowWithoutLosingTheirOwn)
{
    const qint64 closed = addLogin("E200", "LogIn:", false);
    const qint64 older = addLogin("E200", "LogIn:");
    const qint64 newest = addLogin("E200", "LogIn:");
    const qint64 mine = addLogin("E100", "LogIn:");
    const std::unique_ptr<db::Connection> theirWorkstation = database().connectAgain();

    // Their own session writes between the gate's two phrases; nothing is overwritten.
    logIn("E100", mine);
    // The session belongs to E100 while the phrase is for E200, so the session's own sequence does
    // not apply and E200's newest open row is used.
    core::SharedFunctions().Update_LogFile("E200", "Tried opening cancel result.; ");
    useConnection(*theirWorkstation);
    logIn("E200", newest);
    core::SharedFunctions().Update_LogFile("E200", "Open Cancellation Form; ");
    useConnection(db());
    logIn("E100", mine);
    core::SharedFunctions().Update_LogFile("E200", "Tried opening cancel result.; ");

    // Three appends from two connections, in call order. A write based on remarks read before the
    // other session's append would lose the middle phrase.
    EXPECT_EQ(remarks(newest), "LogIn:Tried opening cancel result.; Open Cancellation Form; Tried opening cancel result.; ");
    EXPECT_EQ(remarks(older), "LogIn:");
    EXPECT_EQ(remarks(closed), "LogIn:");
    EXPECT_EQ(remarks(mine), "LogIn:");
}

TEST_F(DbUserActionLog, NoOpenRowWritesNothing)
{
    const qint64 closed = addLogin("E100", "LogIn:", false);
    // Sequence 0 matches no row and E100's one row is closed, so there is nothing to append to.
    logIn("E100", 0);
    core::SharedFunctions().Update_LogFile("E100", "Open User Logs;");
    EXPECT_EQ(remarks(closed), "LogIn:");
    // Still one row: a missing log-in row is not created for the phrase.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadiology_UserLogin").integer(0, "n"), 1);
}

TEST_F(DbUserActionLog, RequestLogLineKeepsItsValuesAndEmptiesTheOnesLeftOut)
{
    core::SharedFunctions().NewLog_Update_LogFile("E100", "NR-0042");
    const db::Recordset rs = db().query("SELECT * FROM radiology.tbRadioLogRemarks");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "EmployeeID"), "E100");
    EXPECT_EQ(rs.text(0, "RequestNum"), "NR-0042");
    for (const char *column : {"IDNum", "HospNum", "RevenueID", "ItemID", "Remarks"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(rs.text(0, column), "");
    }
    // The line is stamped with the test database's fixed time, not the workstation's clock.
    EXPECT_EQ(rs.dateTime(0, "LogDate"), TestDatabase::FixedNow);
}

TEST(UserActionLog, FailuresReachTheDiagnosticLogAndNotTheUser)
{
    // No connection at all: the caller goes on, no message is shown, support can read why.
    core::SharedFunctions().Update_LogFile("E100", "Open User Logs;");
    core::SharedFunctions().NewLog_Update_LogFile("E100", "NR-0042");
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_TRUE(frame().diagnostics().contains("User-action log"));
    EXPECT_TRUE(frame().diagnostics().contains("Request log line"));
}

} // namespace
