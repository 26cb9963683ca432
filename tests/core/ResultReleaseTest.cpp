/*
 * Checks SetResultReleased, which marks a result row as released and runs the caller's callback
 * beside it. The request line must be verified and not cancelled, and a result row must match both
 * request and hospital number. A refusal on these grounds shows a message, returns 0 and leaves
 * the callback uncalled. When the callback itself fails, the mark must not remain either.
 */
#include "core/ResultRelease.h"

#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class DbResultRelease : public DbSessionTest
{
protected:
    // H1's verified CT line R1 with its result.
    DbResultRelease()
    {
        insert("radiology.tbCTRequest", {{"RequestNum", "R1"}, {"HospNum", "H1"}, {"RevenueID", "CT"}, {"Status", "V"}});
        insert("radiology.tbCTResult", {{"RequestNum", "R1"}, {"HospNum", "H1"}});
    }

    QString released()
    {
        // The fixture holds a single result row, so no WHERE is needed. COALESCE turns a mark that
        // was never set into the empty string the tests compare with.
        return db().query("SELECT COALESCE(isReleased, '') AS r FROM radiology.tbCTResult").text(0, "r");
    }
};

TEST_F(DbResultRelease, MarksTheLineOfThatPatientAndAnswersHowManyLinesItMarked)
{
    int audited = 0;
    const auto audit = [&](db::Connection &) { ++audited; };
    EXPECT_EQ(StoredProcs::SetResultReleased("R1", "H1", "tbCTResult", audit), 1);
    EXPECT_EQ(released(), "1");
    EXPECT_EQ(audited, 1);
}

// A result is released once verified: a draft's line, or a line cancelled since the result was
// shown, is told so and nothing is marked nor written alongside.
TEST_F(DbResultRelease, OnlyAVerifiedLineIsReleased)
{
    const struct
    {
        const char *status, *mark;
        const char *told;
    } cases[] = {
        {"Y", "", "The result of this request line is a draft"},
        {"V", "C", "This request line was cancelled"},
        {"X", "C", "This request line was cancelled"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.status) + c.mark);
        // Rewrites the fixture's one request line for each round; an empty mark is stored as NULL.
        db().execute("UPDATE radiology.tbCTRequest SET Status = :s, swfin = :m",
                     {{":s", c.status}, {":m", *c.mark ? QVariant(c.mark) : QVariant()}});
        int audited = 0;
        frame().messages.expect(QLatin1String(c.told));
        EXPECT_EQ(StoredProcs::SetResultReleased("R1", "H1", "tbCTResult", [&](db::Connection &) { ++audited; }), 0);
        frame().messages.verify();
        EXPECT_EQ(released(), "");
        EXPECT_EQ(audited, 0);
    }
}

TEST_F(DbResultRelease, AResultThatIsNotThereIsToldAndNothingIsWrittenAlongside)
{
    int audited = 0;
    frame().messages.expect("The result of request R1 was not found; it was not marked released.");
    // The result belongs to H1, so asking for R1 under H9 finds none.
    EXPECT_EQ(StoredProcs::SetResultReleased("R1", "H9", "tbCTResult", [&](db::Connection &) { ++audited; }), 0);
    EXPECT_EQ(released(), "");
    EXPECT_EQ(audited, 0);
}

TEST_F(DbResultRelease, AFailureIsToldAndUndoesWhatWasWrittenAlongside)
{
    struct Case { const char *name; const char *table; bool failAlongside; };
    const Case cases[] = {
        {"a table that is not the department's", "tbCTResult; DELETE FROM radiology.tbCTResult", false},
        {"the audit record fails", "tbCTResult", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame().messages.expect("unable to update as isReleased.");
        // In the second case the callback inserts into a table that does not exist, which makes it
        // fail; isReleased must then still read as empty.
        EXPECT_EQ(StoredProcs::SetResultReleased("R1", "H1", c.table, [&](db::Connection &connection) {
            if (c.failAlongside)
                connection.execute("INSERT INTO radiology.tbNoSuchTable (x) VALUES (1)");
        }), 0);
        EXPECT_EQ(released(), "");
    }
}

} // namespace
