#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QThread>
#include <algorithm>
#include <set>

namespace {

// A small catalog of its own, so these tests speak only of the layer.
const db::Catalog &layerCatalog()
{
    static const db::Catalog c = [] {
        db::Catalog c;
        c.table("radiology", "tbNote").identity("ID").text("Body", 500).money("Amount").dateTime("Stamp");
        c.table("radiology", "tbSection").text("Code", 4).notNull().text("Name", 50).key({"Code"});
        c.table("build_file", "tbExam")
            .text("ExamCode", 10).notNull()
            .text("SectionCode", 4)
            .text("Description", 100)
            .key({"ExamCode"})
            .index({"Description"}, true);
        c.table("radiology", "tbCounter").text("Name", 20).integer("Counter").key({"Name"});
        c.function({"radiology", "fn_SectionName", {db::Type::Text}, db::Type::Text,
                    "SELECT Name FROM radiology.tbSection WHERE Code = $1"});
        c.procedure("radiology.spRadio_AddNote", [](db::Connection &db, const db::Arguments &in) {
            db.execute("INSERT INTO radiology.tbNote (Body, Amount) VALUES (:body, :amount)",
                       {{":body", in.text(0)}, {":amount", QVariant::fromValue(in.money(1))}});
            return db.query("SELECT COUNT(*) AS Notes FROM radiology.tbNote");
        });
        return c;
    }();
    return c;
}

class DbConnection : public ::testing::Test
{
protected:
    TestDatabase database{layerCatalog()};
    db::Connection &db() { return database.db(); }
    int notes() { return int(db().query("SELECT COUNT(*) AS n FROM radiology.tbNote").integer(0, "n")); }
};

TEST_F(DbConnection, TextRoundTripsUnchanged)
{
    const QString texts[] = {
        "O'Brien", "it``s", "100% sure", "say \"ah\"", "Peña, José", "line1\nline2", "'; DROP TABLE x; --",
        "radiology.tbNote", ":body", "",
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        db().execute("DELETE FROM radiology.tbNote");
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES (:body)", {{":body", text}});
        const db::Recordset rs = db().query("SELECT Body FROM radiology.tbNote WHERE Body = :body", {{":body", text}});
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.text(0, "body"), text);
    }
}

TEST_F(DbConnection, QuotedTextThatLooksLikeATableNameIsLeftAlone)
{
    const db::Recordset rs = db().query("SELECT 'radiology.tbNote' AS a, 'it''s build_file.tbExam' AS b");
    EXPECT_EQ(rs.text(0, "a"), "radiology.tbNote");
    EXPECT_EQ(rs.text(0, "b"), "it's build_file.tbExam");
}

TEST_F(DbConnection, MoneyAndDatesRoundTrip)
{
    const Money amounts[] = {Money::fromRaw(121000), Money::fromRaw(-5), Money::fromRaw(99999999999999),
                             Money::fromRaw(1)};
    const QDateTime stamp(QDate(2024, 12, 31), QTime(23, 59, 59, 990));
    for (const Money &m : amounts) {
        SCOPED_TRACE(m.toDbText().toStdString());
        db().execute("DELETE FROM radiology.tbNote");
        db().execute("INSERT INTO radiology.tbNote (Amount, Stamp) VALUES (:a, :s)",
                     {{":a", QVariant::fromValue(m)}, {":s", stamp}});
        const db::Recordset rs = db().query("SELECT Amount, Stamp FROM radiology.tbNote WHERE Stamp <= :end",
                                            {{":end", QDateTime(QDate(2025, 1, 1), QTime(0, 0))}});
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.money(0, "Amount"), m);
        EXPECT_EQ(rs.dateTime(0, "Stamp"), stamp);
    }
}

TEST_F(DbConnection, NullsReadAsEmptyValues)
{
    db().execute("INSERT INTO radiology.tbNote (Body) VALUES (NULL)");
    const db::Recordset rs = db().query("SELECT Body, Amount, Stamp FROM radiology.tbNote");
    EXPECT_TRUE(rs.isNull(0, "Body"));
    EXPECT_EQ(rs.text(0, "Body"), "");
    EXPECT_EQ(rs.money(0, "Amount"), Money());
    EXPECT_FALSE(rs.dateTime(0, "Stamp").isValid());
    EXPECT_THROW(rs.text(0, "NoSuchColumn"), db::Error);
}

TEST_F(DbConnection, JoinsAcrossNamedDatabases)
{
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray'), ('CT', 'CT Scan')");
    db().execute("INSERT INTO build_file.tbExam (ExamCode, SectionCode, Description) VALUES "
                 "('X001', 'XR', 'Chest PA'), ('C001', 'CT', 'Cranial CT')");
    const db::Recordset rs = db().query("SELECT e.ExamCode, s.Name FROM build_file.tbExam e "
                                        "JOIN radiology.tbSection s ON s.Code = e.SectionCode ORDER BY e.ExamCode");
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.text(0, "ExamCode"), "C001");
    EXPECT_EQ(rs.text(0, "Name"), "CT Scan");
    EXPECT_EQ(rs.text(1, "name"), "X-Ray");
}

TEST_F(DbConnection, TextComparesWithoutRegardToCase)
{
    db().execute("INSERT INTO build_file.tbExam (ExamCode, Description) VALUES ('X001', 'Chest PA')");
    EXPECT_EQ(db().query("SELECT ExamCode FROM build_file.tbExam WHERE ExamCode = :c", {{":c", "x001"}}).count(), 1);
    EXPECT_EQ(db().query("SELECT ExamCode FROM build_file.tbExam WHERE Description LIKE :d", {{":d", "chest%"}}).count(), 1);
    try {
        db().execute("INSERT INTO build_file.tbExam (ExamCode, Description) VALUES ('x001', 'Other')");
        FAIL() << "a key that differs only in case was accepted";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Constraint) << e.what();
    }
    EXPECT_THROW(db().execute("INSERT INTO build_file.tbExam (ExamCode, Description) VALUES ('X002', 'CHEST pa')"),
                 db::Error);
}

TEST_F(DbConnection, DatabaseFunctionWorksInsideASelect)
{
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('US', 'Ultrasound')");
    const db::Recordset rs = db().query("SELECT radiology.fn_SectionName(:c) AS known, "
                                        "radiology.fn_SectionName('ZZ') AS unknown", {{":c", "us"}});
    EXPECT_EQ(rs.text(0, "known"), "Ultrasound");
    EXPECT_TRUE(rs.isNull(0, "unknown"));
}

TEST_F(DbConnection, RollbackLeavesNothing)
{
    {
        db::Transaction tx(db());
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('a')");
        db().call("radiology.spRadio_AddNote", {"b", "1.50"});
    }
    EXPECT_EQ(notes(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(DbConnection, InnerRollbackMakesTheOuterCommitFail)
{
    db::Transaction outer(db());
    db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('a')");
    {
        db::Transaction inner(db());
        db().call("radiology.spRadio_AddNote", {"b", "1.50"});
    }
    EXPECT_THROW(outer.commit(), db::Error);
    EXPECT_EQ(notes(), 0);
}

TEST_F(DbConnection, CommittedWorkStands)
{
    {
        db::Transaction outer(db());
        db::Transaction inner(db());
        db().call("radiology.spRadio_AddNote", {"a", "2"});
        inner.commit();
        const db::Recordset rs = db().call("radiology.spRadio_AddNote", {"b", "3"});
        EXPECT_EQ(rs.integer(0, "Notes"), 2);
        outer.commit();
    }
    EXPECT_EQ(notes(), 2);
}

TEST_F(DbConnection, ProcedureCallsAreRecordedForTests)
{
    db().setRecordCalls(true);
    db().call("RADIOLOGY..spRadio_AddNote", {"x", "4.25"});
    ASSERT_EQ(db().calls().size(), 1u);
    EXPECT_EQ(db().calls()[0].arguments.at(0).toString(), "x");
    EXPECT_THROW(db().call("radiology.spRadio_NoSuchThing"), db::Error);
}

TEST_F(DbConnection, BadStatementCarriesItsText)
{
    const QString sql = "SELECT Nothing FROM radiology.tbNowhere";
    try {
        db().query(sql);
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Sql);
        EXPECT_TRUE(e.statement().contains("tbNowhere"));
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(DbConnection, OnlyOurTablesPassTheTableCheck)
{
    struct Case { const char *name; const char *expected; };
    const Case cases[] = {
        {"RADIOLOGY..tbNote", "radiology.tbNote"},
        {"radiology.dbo.TBNOTE", "radiology.tbNote"},
        {"build_file.tbExam", "build_file.tbExam"},
        {"radiology.tbNote; DROP TABLE x", nullptr},
        {"sqlite_master", nullptr},
        {"radiology.tbNope", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected)
            EXPECT_EQ(db().checkedTable(c.name), c.expected);
        else
            EXPECT_THROW(db().checkedTable(c.name), db::Error);
    }
}

TEST_F(DbConnection, CounterHandsOutItsValueAndANullCounterReadsAsOne)
{
    db().execute("INSERT INTO radiology.tbCounter (Name, Counter) VALUES ('slip', NULL), ('form', 41)");
    const QString where = "Name = :name";
    EXPECT_EQ(db().takeCounter("radiology.tbCounter", "Counter", where, {{":name", "slip"}}), 1);
    EXPECT_EQ(db().takeCounter("radiology.tbCounter", "Counter", where, {{":name", "slip"}}), 2);
    EXPECT_EQ(db().takeCounter("radiology.tbCounter", "Counter", where, {{":name", "form"}}), 41);
    EXPECT_EQ(db().takeCounter("radiology.tbCounter", "Counter", where, {{":name", "none"}}), std::nullopt);
    EXPECT_THROW(db().takeCounter("radiology.tbCounter", "Name; --", where, {{":name", "slip"}}), db::Error);
}

// Several workstations number slips from one counter at once: no number is handed out twice.
TEST_F(DbConnection, ConcurrentCountersNeverRepeat)
{
    db().execute("INSERT INTO radiology.tbCounter (Name, Counter) VALUES ('slip', 1)");
    constexpr int Workers = 2;
    constexpr int Each = 500;
    std::vector<std::vector<qint64>> taken(Workers);
    std::vector<std::string> failures(Workers);
    std::vector<QThread *> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.push_back(QThread::create([&, w] {
            try {
                auto c = database.connectAgain();
                for (int i = 0; i < Each; ++i)
                    taken[w].push_back(*c->takeCounter("radiology.tbCounter", "Counter", "Name = 'slip'"));
            } catch (const std::exception &e) {
                failures[w] = e.what();
            }
        }));
        threads.back()->start();
    }
    std::set<qint64> all;
    for (int w = 0; w < Workers; ++w) {
        threads[w]->wait();
        delete threads[w];
        EXPECT_EQ(failures[w], "");
        all.insert(taken[w].begin(), taken[w].end());
    }
    EXPECT_EQ(all.size(), size_t(Workers * Each));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), Workers * Each);
}

TEST(DbSchema, OlderDatabaseGainsNewColumnsAndANewerOneIsRefused)
{
    db::Catalog v1;
    v1.version = 1;
    v1.table("radiology", "tbThing").text("Code", 4).key({"Code"});
    db::Catalog v2;
    v2.version = 2;
    v2.table("radiology", "tbThing").text("Code", 4).key({"Code"}).text("Added", 10).notNull().defaultsTo("x");
    v2.table("radiology", "tbOther").integer("N");

    TestDatabase old(v1);
    old.db().execute("INSERT INTO radiology.tbThing (Code) VALUES ('A')");
    {
        db::Connection upgraded(old.settings(), v2);
        EXPECT_FALSE(upgraded.ensureSchema());
        EXPECT_EQ(upgraded.schemaVersion(), 2);
        const db::Recordset rs = upgraded.query("SELECT Code, Added FROM radiology.tbThing");
        EXPECT_EQ(rs.text(0, "Added"), "x");
        EXPECT_EQ(upgraded.query("SELECT COUNT(*) AS n FROM radiology.tbOther").integer(0, "n"), 0);
    }
    db::Connection older(old.settings(), v1);
    try {
        older.ensureSchema();
        FAIL() << "an older program opened a newer database";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains("newer"));
    }
}

} // namespace
