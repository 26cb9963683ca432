#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <latch>
#include <set>

namespace {

// A small catalog of its own, so these tests speak only of the layer.
const db::Catalog &layerCatalog()
{
    static const db::Catalog c = [] {
        db::Catalog c;
        c.table("radiology", "tbNote").identity("ID").text("Body", 500).money("Amount").dateTime("Stamp");
        c.table("radiology", "tbSection")
            .text("Code", 4).notNull()
            .text("Name", 50)
            .key({"Code"})
            .prefixIndex("Name")
            .statisticsOn("st_tbSection_named", "CASE WHEN Name = '' THEN 'N' ELSE 'Y' END");
        c.table("build_file", "tbExam")
            .text("ExamCode", 10).notNull()
            .text("SectionCode", 4)
            .text("Description", 100)
            .key({"ExamCode"})
            .index({"Description"}, true);
        c.table("radiology", "tbCounter").text("Name", 20).integer("Counter").counter().key({"Name"});
        // A name past the server's 63 characters, cut the same way at every start.
        c.table("clinical_area", "tbClinicalAreaRequestedExaminations")
            .text("RequestNumber", 20)
            .text("ExaminationCode", 10)
            .index({"RequestNumber", "ExaminationCode"});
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

// A plan's steps, a line each: the server's EXPLAIN gives them in its one column, the file's
// EXPLAIN QUERY PLAN in "detail".
QString planText(const db::Recordset &rs, bool server)
{
    QString plan;
    for (int r = 0; r < rs.count(); ++r)
        plan += (server ? rs.text(r, 0) : rs.text(r, "detail")) + '\n';
    return plan;
}

// Sections named as users type names: in both cases, with LIKE's wildcards, with a quote.
void addTypedNames(db::Connection &c)
{
    int code = 0;
    for (const char *name : {"Dela Cruz", "DELACRUZ", "de_la", "dexla", "50% off", "500 off", "O'Neil", "Cruz"})
        c.execute("INSERT INTO radiology.tbSection (Code, Name) VALUES (:c, :n)",
                  {{":c", QString::number(++code)}, {":n", QString::fromUtf8(name)}});
}

// A name typed by a user is found by its beginning whatever the case, its wildcards are plain
// characters, and the search goes through the column's prefix index on every backend.
TEST_F(DbConnection, StartsWithIgnoresCaseTakesWildcardsAsTextAndUsesTheIndex)
{
    addTypedNames(db());
    const QString sql = "SELECT Name FROM radiology.tbSection WHERE " + db().startsWith("Name", ":p") + " ORDER BY Name";
    struct Case { const char *typed; const char *found; };
    const Case cases[] = {
        {"dela", "DELACRUZ|Dela Cruz"},
        {"de_", "de_la"},                 // "_" is not any character
        {"50%", "50% off"},               // nor "%" any text
        {"o'n", "O'Neil"},
        {"", "50% off|500 off|Cruz|de_la|DELACRUZ|Dela Cruz|dexla|O'Neil"},
        {"zz", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const db::Recordset rs = db().query(sql, {{":p", db::Connection::prefixPattern(QString::fromUtf8(c.typed))}});
        QStringList found;
        for (int r = 0; r < rs.count(); ++r)
            found << rs.text(r, "Name");
        found.sort(Qt::CaseInsensitive);
        QStringList expected = QString::fromUtf8(c.found).split('|', Qt::SkipEmptyParts);
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(found, expected);
    }
    const db::Params params{{":p", db::Connection::prefixPattern("dela")}};
    QString plan;
    if (database.onServer()) {
        db::Transaction tx(db());
        db().executeRaw("SET LOCAL enable_seqscan = off");
        plan = planText(db().query("EXPLAIN " + sql, params), true);
    } else {
        plan = planText(db().query("EXPLAIN QUERY PLAN " + sql, params), false);
    }
    EXPECT_TRUE(plan.contains("ix_radiology_tbsection_name_prefix")) << plan.toStdString();
}

// A whole name is found whatever its case and only as written, through the prefix index: on the
// server also by the plan a kept statement comes to run with, made without the value.
TEST_F(DbConnection, EqualsIgnoringCaseFindsTheWholeNameThroughTheIndexWhateverTheValue)
{
    addTypedNames(db());
    const QString sql = "SELECT Name FROM radiology.tbSection WHERE " + db().equalsIgnoringCase("Name", ":n");
    const struct { const char *typed, *found; } cases[] = {
        {"dela cruz", "Dela Cruz"}, {"DE_LA", "de_la"}, {"de%", ""}, {"de_cruz", ""}, {"dela", ""}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const db::Recordset rs = db().query(sql, {{":n", QString::fromUtf8(c.typed)}});
        EXPECT_EQ(rs.empty() ? QString() : rs.text(0, "Name"), QString::fromUtf8(c.found));
        EXPECT_LE(rs.count(), 1);
    }
    QString plan;
    if (database.onServer()) {
        db::Transaction tx(db());
        db().executeRaw("SET LOCAL plan_cache_mode = force_generic_plan");
        db().executeRaw("SET LOCAL enable_seqscan = off");
        db().executeRaw("PREPARE whole_name(text) AS SELECT Name FROM radiology.tbSection WHERE "
                        + db().equalsIgnoringCase("Name", "$1"));
        plan = planText(db().queryRaw("EXPLAIN EXECUTE whole_name('dela cruz')"), true);
    } else {
        plan = planText(db().query("EXPLAIN QUERY PLAN " + sql, {{":n", QStringLiteral("dela cruz")}}), false);
    }
    EXPECT_TRUE(plan.contains("ix_radiology_tbsection_name_prefix")) << plan.toStdString();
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
    // A column the schema does not declare a counter is never advanced as one.
    EXPECT_THROW(db().takeCounter("radiology.tbCounter", "Name", where, {{":name", "slip"}}), db::Error);
}

// Runs `work(w)` on `workers` threads at once, each as its own workstation; returns what each threw.
std::vector<std::string> runTogether(int workers, const std::function<void(int)> &work)
{
    std::vector<std::string> failures(static_cast<size_t>(workers));
    std::vector<QThread *> threads;
    for (int w = 0; w < workers; ++w) {
        threads.push_back(QThread::create([&, w] {
            try {
                work(w);
            } catch (const std::exception &e) {
                failures[size_t(w)] = e.what();
            }
        }));
        threads.back()->start();
    }
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    return failures;
}

// Several workstations number slips from one counter at once: no number is handed out twice.
// The embedded file lets one writer in at a time, so two are enough to show it; the server is
// where a department's workstations meet.
TEST_F(DbConnection, ConcurrentCountersNeverRepeat)
{
    db().execute("INSERT INTO radiology.tbCounter (Name, Counter) VALUES ('slip', 1)");
    const int workers = database.onServer() ? 8 : 2;
    const int each = database.onServer() ? 1000 : 500;
    std::vector<std::vector<qint64>> taken(static_cast<size_t>(workers));
    const auto failures = runTogether(workers, [&](int w) {
        auto c = database.connectAgain();
        for (int i = 0; i < each; ++i)
            taken[size_t(w)].push_back(*c->takeCounter("radiology.tbCounter", "Counter", "Name = 'slip'"));
    });
    std::set<qint64> all;
    for (int w = 0; w < workers; ++w) {
        EXPECT_EQ(failures[size_t(w)], "");
        all.insert(taken[size_t(w)].begin(), taken[size_t(w)].end());
    }
    EXPECT_EQ(all.size(), size_t(workers * each));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), workers * each);
}

// Two saves lock the same two rows in opposite order. The server breaks the deadlock by failing
// one of them: that one reports a serialisation failure and left nothing, the other stands whole.
TEST_F(DbConnection, DeadlockFailsOneSaveWholeAndTheOtherStands)
{
    if (!database.onServer())
        GTEST_SKIP() << "the embedded file lets one save in at a time, so two saves wait instead of deadlocking";
    db().execute("INSERT INTO radiology.tbCounter (Name, Counter) VALUES ('a', 0), ('b', 0)");
    std::latch firstRowsLocked(2);
    std::optional<db::Error::Kind> outcome[2];
    const auto failures = runTogether(2, [&](int w) {
        auto c = database.connectAgain();
        const QString first = w == 0 ? "a" : "b";
        const QString second = w == 0 ? "b" : "a";
        const QString add = "UPDATE radiology.tbCounter SET Counter = Counter + :n WHERE Name = :name";
        const int n = w == 0 ? 1 : 100;
        try {
            db::Transaction tx(*c);
            c->execute("INSERT INTO radiology.tbNote (Body) VALUES (:body)", {{":body", QString::number(w)}});
            c->execute(add, {{":n", n}, {":name", first}});
            firstRowsLocked.arrive_and_wait();
            c->execute(add, {{":n", n}, {":name", second}});
            tx.commit();
        } catch (const db::Error &e) {
            outcome[w] = e.kind();
        }
    });
    EXPECT_EQ(failures[0] + failures[1], "");
    ASSERT_NE(bool(outcome[0]), bool(outcome[1])) << "exactly one save fails";
    const int loser = outcome[0] ? 0 : 1;
    EXPECT_EQ(*outcome[loser], db::Error::Kind::Serialization);
    const db::Recordset counters = db().query("SELECT Counter FROM radiology.tbCounter ORDER BY Name");
    const int winnerAdds = loser == 0 ? 100 : 1;
    EXPECT_EQ(counters.integer(0, "Counter"), winnerAdds);
    EXPECT_EQ(counters.integer(1, "Counter"), winnerAdds);
    const db::Recordset saved = db().query("SELECT Body FROM radiology.tbNote");
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.text(0, "Body"), QString::number(1 - loser));
}

// A save that goes on after one of its statements failed cannot be committed in part: the
// server refuses the rest of the transaction, and the layer does the same on the embedded file.
TEST_F(DbConnection, FailedStatementFailsTheWholeSave)
{
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray')");
    {
        db::Transaction tx(db());
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('before')");
        EXPECT_THROW(db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'Again')"), db::Error);
        EXPECT_THROW(db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('after')"), db::Error);
        try {
            tx.commit();
            FAIL() << "a save with a failed statement was committed";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::Error::Kind::Constraint);
        }
    }
    EXPECT_EQ(notes(), 0);
    db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('next save')");
    EXPECT_EQ(notes(), 1);
}

// Workstations starting together against a new database: it is created once, and none fails.
TEST(DbSchema, WorkstationsOpeningANewDatabaseTogetherCreateItOnce)
{
    TestDatabase blank(layerCatalog(), TestDatabase::Contents::Nothing);
    constexpr int Workers = 8;
    std::atomic<int> created{0};
    const auto failures = runTogether(Workers, [&](int) {
        db::Connection c(blank.settings(), layerCatalog());
        if (c.ensureSchema())
            ++created;
    });
    for (const std::string &failure : failures)
        EXPECT_EQ(failure, "");
    EXPECT_EQ(created, 1);
    db::Connection c(blank.settings(), layerCatalog());
    EXPECT_EQ(c.schemaVersion(), layerCatalog().version);
}

// Workstation accounts may read and write rows but not change the schema: opening a database
// that is up to date must not try to.
TEST(DbSchema, UpToDateDatabaseOpensWithoutTheRightToChangeIt)
{
    TestDatabase owner(layerCatalog());
    if (!owner.onServer())
        GTEST_SKIP() << "the embedded file has no accounts";
    const QString clerk = "clerk_" + owner.settings().database;
    owner.db().executeRaw(QString("CREATE ROLE %1 LOGIN").arg(clerk));
    owner.db().executeRaw(QString("GRANT SELECT ON public.schema_info TO %1").arg(clerk));
    owner.db().executeRaw(QString("GRANT USAGE ON SCHEMA radiology TO %1").arg(clerk));
    owner.db().executeRaw(QString("GRANT SELECT, INSERT ON ALL TABLES IN SCHEMA radiology TO %1").arg(clerk));
    owner.db().executeRaw(QString("GRANT USAGE ON ALL SEQUENCES IN SCHEMA radiology TO %1").arg(clerk));

    db::Settings asClerk = owner.settings();
    asClerk.user = clerk;
    db::Connection c(asClerk, layerCatalog());
    EXPECT_FALSE(c.ensureSchema());
    c.execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray')");
    EXPECT_EQ(c.query("SELECT radiology.fn_SectionName('xr') AS name").text(0, "name"), "X-Ray");
}

// The same parameter twice is one value: on the server a parameter that appears alone in
// ":code IS NULL" would otherwise have no type.
TEST_F(DbConnection, ParameterUsedTwiceIsOneValue)
{
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray'), ('CT', 'CT Scan')");
    const QString sql = "SELECT Code FROM radiology.tbSection WHERE (:code IS NULL OR Code = :code) ORDER BY Code";
    EXPECT_EQ(db().query(sql, {{":code", QVariant(QMetaType::fromType<QString>())}}).count(), 2);
    const db::Recordset one = db().query(sql, {{":code", "xr"}});
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one.text(0, "Code"), "XR");
    EXPECT_THROW(db().query(sql), db::Error);
}

TEST_F(DbConnection, ResultColumnsKeepTheirSpelling)
{
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray')");
    struct Case { const char *sql; QStringList columns; };
    const Case cases[] = {
        {"SELECT * FROM radiology.tbSection", {"Code", "Name"}},
        {"SELECT Code, Name AS SectionName, COUNT(*) AS Notes FROM radiology.tbSection GROUP BY Code, Name",
         {"Code", "SectionName", "Notes"}},
        {"SELECT s.Code AS code FROM radiology.tbSection s", {"code"}},
        // An alias wins over an earlier use of the word; quoted text is no use of it.
        {"SELECT Code AS Label, Name AS code FROM radiology.tbSection", {"Label", "code"}},
        {"SELECT 'NAME' AS Tag, Name FROM radiology.tbSection", {"Tag", "Name"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db().query(c.sql).columns(), c.columns);
    }
}

// Amounts and integers read back as the same values and the same text on both backends.
TEST_F(DbConnection, NumbersReadTheSameOnEveryBackend)
{
    struct Case { const char *stored; const char *text; };
    const Case cases[] = {
        {"12.10", "12.1"}, {"3.00", "3"}, {"-0.0005", "-0.0005"}, {"1234567.8912", "1234567.8912"}, {"0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        db().execute("DELETE FROM radiology.tbNote");
        const Money amount = *Money::parse(QString(c.stored));
        db().execute("INSERT INTO radiology.tbNote (Amount) VALUES (:a)", {{":a", QVariant::fromValue(amount)}});
        const db::Recordset rs = db().query("SELECT Amount, COUNT(*) AS n, 1 = 1 AS yes FROM radiology.tbNote GROUP BY Amount");
        EXPECT_EQ(rs.text(0, "Amount"), c.text);
        EXPECT_EQ(rs.money(0, "Amount"), amount);
        EXPECT_EQ(rs.value(0, "n"), QVariant(qint64(1)));
        EXPECT_EQ(rs.text(0, "yes"), "1");
    }
}

// Rows written with their own keys (demo data, imports) do not make the next numbered row repeat one.
TEST_F(DbConnection, NumberedRowsFollowRowsWrittenWithTheirOwnKeys)
{
    db().execute("INSERT INTO radiology.tbNote (ID, Body) VALUES (5, 'given')");
    db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('numbered')");
    db().execute("INSERT INTO radiology.tbNote (ID, Body) VALUES (2, 'lower')");
    db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('numbered again')");
    const db::Recordset rs = db().query("SELECT ID FROM radiology.tbNote ORDER BY ID");
    QList<qint64> ids;
    for (int r = 0; r < rs.count(); ++r)
        ids << rs.integer(r, "ID");
    EXPECT_EQ(ids, QList<qint64>({2, 5, 6, 7}));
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

// A view is one portable SELECT: it reads tables of two databases, joins, unions and compares
// text without regard to case as the tables do, and reads a table declared after it.
TEST(DbSchema, ViewReadsTheTablesOnEveryBackend)
{
    db::Catalog c;
    c.view("radiology", "vwLines",
           "SELECT 'X' AS Section, x.Num AS Num, x.Name AS Name, COALESCE(r.Done, '0') AS Done "
           "FROM radiology.tbXray x LEFT JOIN radiology.tbXrayResult r ON r.Num = x.Num "
           "UNION ALL SELECT 'U', u.Num, u.Name, '0' FROM patient_data.tbUltra u");
    c.table("radiology", "tbXray").text("Num", 10).text("Name", 20).key({"Num"});
    c.table("radiology", "tbXrayResult").text("Num", 10).text("Done", 1).key({"Num"});
    c.table("patient_data", "tbUltra").text("Num", 10).text("Name", 20).key({"Num"});
    TestDatabase database(c);
    db::Connection &db = database.db();
    db.execute("INSERT INTO radiology.tbXray (Num, Name) VALUES ('X1', 'Cruz'), ('X2', 'Reyes')");
    db.execute("INSERT INTO radiology.tbXrayResult (Num, Done) VALUES ('X2', '1')");
    db.execute("INSERT INTO patient_data.tbUltra (Num, Name) VALUES ('U1', 'CRUZ')");

    const db::Recordset rs = db.query("SELECT Section, Num, Done FROM radiology.vwLines WHERE Name = :name ORDER BY Num",
                                      {{":name", QString("cruz")}});
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.text(0, "Num") + rs.text(0, "Section") + rs.text(0, "Done"), "U1U0");
    EXPECT_EQ(rs.text(1, "Num") + rs.text(1, "Section") + rs.text(1, "Done"), "X1X0");
    EXPECT_EQ(db.query("SELECT Done FROM radiology.vwLines WHERE Num = 'X2'").text(0, "Done"), "1");
    // Opening it again changes nothing.
    db::Connection again(database.settings(), c);
    EXPECT_FALSE(again.ensureSchema());
}

// A newer schema makes its views again, a view read by another one too: they read the columns it
// adds and follow their new SELECT. A view missing from a database of the current version is
// made at the next opening.
TEST(DbSchema, ViewsAreMadeAgainWhenTheSchemaRises)
{
    db::Catalog v1;
    v1.version = 1;
    v1.table("radiology", "tbThing").text("Code", 4).key({"Code"});
    v1.view("radiology", "vwThing", "SELECT Code FROM radiology.tbThing");
    v1.view("radiology", "vwThingCount", "SELECT COUNT(*) AS n FROM radiology.vwThing");
    db::Catalog v2;
    v2.version = 2;
    v2.table("radiology", "tbThing").text("Code", 4).key({"Code"}).text("Added", 10).notNull().defaultsTo("x");
    v2.view("radiology", "vwThing", "SELECT Code, Added || Code AS Joined FROM radiology.tbThing");
    v2.view("radiology", "vwThingCount", "SELECT COUNT(*) AS n FROM radiology.vwThing WHERE Joined = 'xA'");

    TestDatabase old(v1);
    old.db().execute("INSERT INTO radiology.tbThing (Code) VALUES ('A')");
    {
        db::Connection upgraded(old.settings(), v2);
        upgraded.ensureSchema();
        EXPECT_EQ(upgraded.query("SELECT Joined FROM radiology.vwThing").text(0, "Joined"), "xA");
        EXPECT_EQ(upgraded.query("SELECT n FROM radiology.vwThingCount").integer(0, "n"), 1);
        upgraded.execute("DROP VIEW radiology.vwThingCount");
    }
    db::Connection reopened(old.settings(), v2);
    reopened.ensureSchema();
    EXPECT_EQ(reopened.query("SELECT n FROM radiology.vwThingCount").integer(0, "n"), 1);
}

// An older server database gains the statistics of an expression at its next opening, gathered
// over the rows it holds: a condition on the expression is estimated from them at once, not
// guessed (the server's guess for an expression it knows nothing of is one row in two hundred).
TEST(DbSchema, OlderDatabaseGainsExpressionStatisticsGatheredOverItsRows)
{
    db::Catalog v1;
    v1.version = 1;
    v1.table("radiology", "tbThing").integer("N").text("Mark", 1);
    db::Catalog v2;
    v2.version = 2;
    v2.table("radiology", "tbThing").integer("N").text("Mark", 1).statisticsOn("st_tbThing_open", "CASE WHEN Mark = 'C' THEN 'Y' ELSE 'N' END");

    TestDatabase old(v1);
    if (!old.onServer())
        GTEST_SKIP() << "the embedded file's planner keeps no statistics of expressions";
    old.db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO radiology.tbThing (N, Mark) SELECT i, CASE WHEN i % 100 = 0 THEN 'C' END FROM n");
    old.db().executeRaw("ANALYZE radiology.tbThing");
    const auto estimate = [](db::Connection &c) {
        const QString top = c.query("EXPLAIN SELECT N FROM radiology.tbThing WHERE CASE WHEN Mark = 'C' THEN 'Y' ELSE 'N' END = 'N'")
                                .text(0, 0);
        return QRegularExpression("rows=(\\d+)").match(top).captured(1).toInt();
    };
    EXPECT_LT(estimate(old.db()), 100);

    db::Connection upgraded(old.settings(), v2);
    upgraded.ensureSchema();
    EXPECT_GT(estimate(upgraded), 1900);
    EXPECT_LT(estimate(upgraded), 2000);
}

// A creation-order column numbers rows in the order they were made, also the rows an older
// database already held when it gained the column, and whatever their keys.
TEST(DbSchema, CreationOrderNumbersRowsAsTheyWereMade)
{
    db::Catalog v1;
    v1.version = 1;
    v1.table("radiology", "tbThing").text("Code", 4).key({"Code"});
    db::Catalog v2;
    v2.version = 2;
    v2.table("radiology", "tbThing").text("Code", 4).creationOrder("Made").key({"Code"});

    TestDatabase old(v1);
    for (const char *code : {"M", "B", "Z"})
        old.db().execute("INSERT INTO radiology.tbThing (Code) VALUES (:code)", {{":code", QString::fromLatin1(code)}});
    db::Connection upgraded(old.settings(), v2);
    upgraded.ensureSchema();
    for (const char *code : {"A", "Y"})
        upgraded.execute("INSERT INTO radiology.tbThing (Code) VALUES (:code)", {{":code", QString::fromLatin1(code)}});
    const db::Recordset rs = upgraded.query("SELECT Code FROM radiology.tbThing ORDER BY Made");
    QStringList order;
    for (int i = 0; i < rs.count(); ++i)
        order << rs.text(i, "Code");
    EXPECT_EQ(order.join(","), "M,B,Z,A,Y");

    TestDatabase fresh(v2);
    for (const char *code : {"Q", "C"})
        fresh.db().execute("INSERT INTO radiology.tbThing (Code) VALUES (:code)", {{":code", QString::fromLatin1(code)}});
    EXPECT_EQ(fresh.db().query("SELECT Code FROM radiology.tbThing ORDER BY Made").text(0, "Code"), "Q");
}

} // namespace

// Text the server would otherwise change on the way: a leading byte-order mark (which a UTF-8
// reader likes to drop), characters outside the first plane, and a NUL where the type allows.
TEST_F(DbConnection, TextKeepsEveryCharacter)
{
    const QString texts[] = {
        QString(QChar(0xFEFF)) + "marked", QString(QChar(0xFEFF)) + QChar(0xFEFF) + "twice", "X-ray \U0001FA7B ok",
        "tab\there", QString(QChar(0xFEFF)),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        db().execute("DELETE FROM radiology.tbNote");
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES (:body)", {{":body", text}});
        EXPECT_EQ(db().query("SELECT Body FROM radiology.tbNote").text(0, "Body"), text);
        EXPECT_EQ(db().query("SELECT :body AS echoed", {{":body", text}}).text(0, "echoed"), text);
    }
}

// Half of a UTF-16 pair has no UTF-8 form: storing it would change the text, so it is refused
// with the parameter's name, and nothing is written.
TEST_F(DbConnection, TextWithHalfACharacterIsRefused)
{
    const QString broken = QString("before ") + QChar(0xD83E) + " after";
    try {
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES (:body)", {{":body", broken}});
        FAIL() << "stored";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Sql);
        EXPECT_TRUE(e.message().contains(":body")) << e.what();
    }
    EXPECT_EQ(notes(), 0);
}

// A :name in a literal or a comment is text, on every backend; an apostrophe in a comment does
// not hide the parameters after it.
TEST_F(DbConnection, NamesInLiteralsAndCommentsAreNotParameters)
{
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray')");
    const db::Recordset rs = db().query("SELECT ':code' AS literal, Name /* the clerk's :code */ FROM radiology.tbSection -- it's\n"
                                        "WHERE Code = :code",
                                        {{":code", "XR"}});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "literal"), ":code");
    EXPECT_EQ(rs.text(0, "Name"), "X-Ray");
}

// A value whose type the statement leaves open (alone in the select list) still reaches the
// server, as text, without becoming SQL.
TEST_F(DbConnection, ValueWithoutATypeInTheStatementIsStillBound)
{
    const QString hostile = "x'); DROP TABLE radiology.tbNote; --";
    const db::Recordset rs = db().query("SELECT :a AS a, :n AS n", {{":a", hostile}, {":n", 7}});
    EXPECT_EQ(rs.text(0, "a"), hostile);
    EXPECT_EQ(rs.integer(0, "n"), 7);
    // The same planned for its values, alone and inside a save that goes on afterwards.
    EXPECT_EQ(db().queryForValues("SELECT :a AS a, :n AS n", {{":a", hostile}, {":n", 8}}).text(0, "a"), hostile);
    {
        db::Transaction tx(db());
        EXPECT_EQ(db().queryForValues("SELECT :a AS a, :n AS n", {{":a", hostile}, {":n", 9}}).integer(0, "n"), 9);
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('kept')");
        tx.commit();
    }
    EXPECT_EQ(notes(), 1);
}

// A report's statement is planned for the range the user chose at every run: the server, given
// a statement prepared once, settles after five runs on one plan made without the values (a
// month's report then read whole admission tables, at five times the time).
TEST_F(DbConnection, AStatementForItsValuesIsNeverKeptPrepared)
{
    if (!database.onServer())
        GTEST_SKIP() << "only the server keeps plans for any values";
    db().execute("INSERT INTO build_file.tbExam (ExamCode, Description) VALUES ('X001', 'Chest PA')");
    const QString sql = "SELECT ExamCode FROM build_file.tbExam WHERE Description >= :from AND Description < :to";
    for (int run = 0; run < 8; ++run)
        EXPECT_EQ(db().queryForValues(sql, {{":from", "C"}, {":to", "D"}}).count(), 1);
    const auto kept = [this] {
        return db()
            .query("SELECT COUNT(*) AS n FROM pg_prepared_statements WHERE statement LIKE :text",
                   {{":text", "%Description >= $1 AND%"}})
            .integer(0, "n");
    };
    EXPECT_EQ(kept(), 0);
    db().query(sql, {{":from", "C"}, {":to", "D"}});
    EXPECT_EQ(kept(), 1) << "the check finds a kept statement";
}

namespace {

// Ends the server session of `c` as a restart of the server would, and waits until it is gone.
void endSession(TestDatabase &database, db::Connection &c)
{
    const qint64 pid = c.query("SELECT pg_backend_pid() AS pid").integer(0, "pid");
    const auto admin = database.connectAgain();
    admin->query("SELECT pg_terminate_backend(:pid) AS ended", {{":pid", pid}});
    for (int i = 0; i < 500; ++i) {
        if (admin->query("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE pid = :pid", {{":pid", pid}}).integer(0, "n") == 0)
            return;
        QThread::msleep(10);
    }
    FAIL() << "the session did not end";
}

} // namespace

// After a restart of the server the next action opens a new session, with the time-out the
// program set, and goes on.
TEST_F(DbConnection, LostServerSessionIsOpenedAgainAtTheNextAction)
{
    if (!database.onServer())
        GTEST_SKIP() << "only a server ends sessions";
    db().execute("INSERT INTO radiology.tbSection (Code, Name) VALUES ('XR', 'X-Ray')");
    db().setCommandTimeout(120);
    const qint64 before = db().query("SELECT pg_backend_pid() AS pid").integer(0, "pid");
    endSession(database, db());
    EXPECT_EQ(db().query("SELECT Name FROM radiology.tbSection WHERE Code = :c", {{":c", "XR"}}).text(0, "Name"), "X-Ray");
    EXPECT_NE(db().query("SELECT pg_backend_pid() AS pid").integer(0, "pid"), before);
    // The new session keeps the time-out the program set on the lost one.
    EXPECT_EQ(db().queryRaw("SELECT current_setting('statement_timeout') AS t").text(0, "t"), "2min");
    db::Transaction tx(db());
    db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('after')");
    tx.commit();
    EXPECT_EQ(notes(), 1);
}

// Lost in the middle of a save: the save fails whole, the user is told it was not saved, and
// the action after it works again.
TEST_F(DbConnection, SessionLostDuringASaveFailsTheSaveAndTheNextActionWorks)
{
    if (!database.onServer())
        GTEST_SKIP() << "only a server ends sessions";
    {
        db::Transaction tx(db());
        db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('first')");
        endSession(database, db());
        try {
            db().execute("INSERT INTO radiology.tbNote (Body) VALUES ('second')");
            FAIL() << "the save went on";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::Error::Kind::ConnectionLost);
            EXPECT_TRUE(e.message().startsWith(db::Error::lostText())) << e.what();
        }
        EXPECT_THROW(tx.commit(), db::Error);
    }
    EXPECT_EQ(notes(), 0);
}

// Another workstation saving holds the embedded file's write lock: opening only reads, so it
// is not held up; a save waits, then says the other workstation is saving and writes nothing.
TEST_F(DbConnection, SaveWhileAnotherWorkstationSavesSaysSoAndOpeningIsNotHeldUp)
{
    if (database.onServer())
        GTEST_SKIP() << "the server locks rows, not the database";
    const auto other = database.connectAgain();
    std::optional<db::Transaction> saving(std::in_place, *other);
    other->execute("INSERT INTO radiology.tbNote (Body) VALUES ('theirs')");

    db::Connection opening(database.settings(), layerCatalog());
    EXPECT_FALSE(opening.ensureSchema());
    opening.setBusyTimeout(200);
    try {
        db::Transaction tx(opening);
        opening.execute("INSERT INTO radiology.tbNote (Body) VALUES ('mine')");
        tx.commit();
        FAIL() << "saved while the file was locked";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Busy);
        EXPECT_EQ(e.message(), "Another workstation is saving. Try again.");
    }
    saving->commit();
    saving.reset();
    db::Transaction tx(opening);
    opening.execute("INSERT INTO radiology.tbNote (Body) VALUES ('mine')");
    tx.commit();
    EXPECT_EQ(notes(), 2);
}
