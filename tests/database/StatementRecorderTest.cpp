// The statements recorder of the database layer: what a piece of work wrote, as it stands.

#include "platform/db/StatementObserver.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using DbStatementRecorder = DbTest;

const QString Insert = QStringLiteral("INSERT INTO radiology.tbRadioMarkUpOptions (DepartmentID, Markup, Operator) "
                                      "VALUES (:department, '10', '+')");

// The departments of the options the recorded statements wrote, by the values they were given.
QStringList departmentsWritten(const db::WriteRecorder &recorder)
{
    QStringList found;
    for (const db::StatementWritten &s : recorder.written())
        for (const auto &[name, value] : s.params)
            if (name == QLatin1String(":department"))
                found << value.toString() + QLatin1Char('=') + QString::number(s.rows);
    return found;
}

} // namespace

// A statement that changed rows is recorded once it stands: outside a transaction as it ran,
// inside one when the transaction committed. A rolled back transaction, a transaction whose
// inner part rolled back, a read and a change of no row are not.
TEST_F(DbStatementRecorder, RecordsWhatWasCommittedAndNothingRolledBack)
{
    db::WriteRecorder recorder;
    db().execute(Insert, {{":department", "A"}});
    {
        db::Transaction tx(db());
        db().execute(Insert, {{":department", "B"}});
        EXPECT_EQ(departmentsWritten(recorder), QStringList{"A=1"}) << "recorded before its commit";
        tx.commit();
    }
    {
        db::Transaction tx(db());
        db().execute(Insert, {{":department", "C"}});
    }
    {
        db::Transaction outer(db());
        db().execute(Insert, {{":department", "D"}});
        {
            db::Transaction inner(db());
            db().execute(Insert, {{":department", "E"}});
        }
        EXPECT_THROW(outer.commit(), db::Error);
    }
    db().query("SELECT DepartmentID FROM radiology.tbRadioMarkUpOptions WHERE DepartmentID = :department",
               {{":department", "A"}});
    db().execute("UPDATE radiology.tbRadioMarkUpOptions SET Markup = '5' WHERE DepartmentID = :department",
                 {{":department", "none"}});
    db().execute("UPDATE radiology.tbRadioMarkUpOptions SET Markup = '5' WHERE DepartmentID IN (:department, 'B')",
                 {{":department", "A"}});
    EXPECT_EQ(departmentsWritten(recorder), (QStringList{"A=1", "B=1", "A=2"}));
    ASSERT_EQ(recorder.written().size(), 3u);
    EXPECT_TRUE(recorder.written().back().sql.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive));
    // Only while it lives, and one at a time.
    EXPECT_THROW(db::WriteRecorder(), std::logic_error);
}
