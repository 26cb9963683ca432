#include "core/LoadedRecord.h"
#include "database/Database.h"
#include "platform/db/Connection.h"
#include "platform/db/LoadedRows.h"
#include "platform/types/Convert.h"
#include "support/RowsInPlace.h"
#include "support/SourceLiterals.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace {

// Exam XR001 of X-ray, its rates D 520 and E 540, with one supply; two workstations open it.
class DbLoadedRecord : public DbTest
{
protected:
    DbLoadedRecord()
    {
        db().execute("INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, RateD, RateE, ChargeCount) "
                     "VALUES ('XR', 'XR001', 'CHEST PA', 520, 540, 0)");
        db().execute("INSERT INTO radiology.tbExamSupplies (DepartmentID, ExamCode, ItemID, Quantity) "
                     "VALUES ('XR', 'XR001', '40001', 2)");
    }
    void load(records::LoadedRecord &form) { load(form, db()); }
    static void load(records::LoadedRecord &form, db::Connection &c)
    {
        const db::Params key{{":revenue", "XR"}, {":code", "XR001"}};
        form.load(c, {QStringLiteral("exam XR001"),
                         {{"radiology.tbBillExamListing", "RevenueID = :revenue AND ItemID = :code", key, {"ChargeCount"}},
                          {"radiology.tbExamSupplies", "DepartmentID = :revenue AND ExamCode = :code", key}}});
    }
    // The form's save of one rate; the refusal's text, or nothing when it saved.
    std::optional<QString> saveRate(records::LoadedRecord &form, const char *column, int amount, const char *employee)
    {
        return saveRate(db(), form, column, amount, employee);
    }
    static std::optional<QString> saveRate(db::Connection &c, records::LoadedRecord &form, const char *column, int amount,
                                           const char *employee)
    {
        try {
            form.save(c, {employee, "XRAY"}, [&] {
                c.execute(QStringLiteral("UPDATE radiology.tbBillExamListing SET %1 = :amount "
                                            "WHERE RevenueID = 'XR' AND ItemID = 'XR001'")
                                 .arg(QLatin1String(column)),
                             {{":amount", amount}});
            });
        } catch (const records::RecordChanged &refused) {
            return refused.message();
        }
        return std::nullopt;
    }
    QString rates()
    {
        const db::Recordset rs = db().query("SELECT RateD, RateE FROM radiology.tbBillExamListing WHERE ItemID = 'XR001'");
        return rs.money(0, "RateD").toString() + QLatin1Char(' ') + rs.money(0, "RateE").toString();
    }
};

// The issue's two workstations: A's Rate D saved, B (still showing 520) refused, naming A's user
// and the time; B opened again saves over what A stored.
TEST_F(DbLoadedRecord, TheSecondOfTwoFormsLoadedIsRefusedNamingWhoChangedTheRecordAndWhen)
{
    records::LoadedRecord a, b;
    load(a);
    load(b);
    EXPECT_EQ(saveRate(a, "RateD", 600, "1001"), std::nullopt);
    const std::optional<QString> refused = saveRate(b, "RateE", 700, "1002");
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, QStringLiteral("1001 changed exam XR001 on %1, after this window loaded it. Nothing was saved; "
                                       "what you typed is still in the window. Open the record again to see the "
                                       "change, then make yours.")
                            .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    EXPECT_EQ(rates(), "600.00 540.00");

    // A's form compares with what it saved itself; B's, opened again, with what A stored.
    EXPECT_EQ(saveRate(a, "RateD", 610, "1001"), std::nullopt);
    load(b);
    EXPECT_EQ(saveRate(b, "RateE", 700, "1002"), std::nullopt);
    EXPECT_EQ(rates(), "610.00 700.00");
    const auto last = records::lastChange(db(), "exam XR001");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->employee, "1002");
    EXPECT_EQ(last->department, "XRAY");
    EXPECT_EQ(last->version, 3);
    // Refused, A's later save of Rate D is refused in turn.
    EXPECT_TRUE(saveRate(a, "RateD", 620, "1001"));
    EXPECT_EQ(rates(), "610.00 700.00");
}

TEST_F(DbLoadedRecord, WhatTheFormDoesNotShowNeitherRefusesNorIsMissed)
{
    struct Case
    {
        const char *name;
        const char *change;
        bool refused;
    };
    const Case cases[] = {
        {"a column the form passes over", "UPDATE radiology.tbBillExamListing SET ChargeCount = ChargeCount + 1", false},
        {"another exam's row", "UPDATE radiology.tbExamSupplies SET Quantity = 9 WHERE ExamCode = 'XR002'", false},
        // Changed on a road that leaves no stamp: still refused, without a name it does not have.
        {"a supply line added", "INSERT INTO radiology.tbExamSupplies (DepartmentID, ExamCode, ItemID, Quantity) "
                                "VALUES ('XR', 'XR001', '40009', 1)", true},
        {"a supply line's quantity", "UPDATE radiology.tbExamSupplies SET Quantity = 3 WHERE ExamCode = 'XR001'", true},
        {"a supply line removed", "DELETE FROM radiology.tbExamSupplies WHERE ExamCode = 'XR001'", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        records::LoadedRecord form;
        load(form);
        putInPlace(db(), QLatin1String(c.change));
        const std::optional<QString> refused = saveRate(form, "RateD", 600, "1001");
        EXPECT_EQ(refused.has_value(), c.refused);
        if (refused)
            EXPECT_TRUE(refused->startsWith("Another workstation changed exam XR001, after this window loaded it. "
                                            "Nothing was saved"))
                << refused->toStdString();
        else
            EXPECT_EQ(rates().left(6), "600.00");
        putInPlace(db(), "UPDATE radiology.tbBillExamListing SET RateD = 520");
        putInPlace(db(), "DELETE FROM radiology.tbExamSupplies");
        db().execute("INSERT INTO radiology.tbExamSupplies (DepartmentID, ExamCode, ItemID, Quantity) "
                     "VALUES ('XR', 'XR001', '40001', 2)");
    }
    // A form with nothing loaded (a new record) has nothing to compare: it adds rows, and a row
    // that stands already is none of its to rewrite.
    records::LoadedRecord fresh;
    EXPECT_NO_THROW(fresh.save(db(), {"1001", "XRAY"}, [&] {
        db().execute("INSERT INTO radiology.tbExamSupplies (DepartmentID, ExamCode, ItemID, Quantity) "
                     "VALUES ('XR', 'XR002', '40001', 1)");
    }));
    EXPECT_THROW(saveRate(fresh, "RateE", 1, "1001"), db::Error);
    EXPECT_EQ(rates(), "520.00 540.00");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbExamSupplies").integer(0, "n"), 2);
}

// Two workstations pressing Save at once: the second waits for the first's transaction, then
// finds the record changed and writes nothing.
TEST_F(DbLoadedRecord, TwoSavesAtOnceRunOneAfterTheOther)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    records::LoadedRecord a, b;
    load(a);
    load(b, *other);
    std::optional<QString> refused;
    {
        db::Transaction first(db());
        ASSERT_EQ(saveRate(a, "RateD", 600, "1001"), std::nullopt);
        std::thread workstation([&] { refused = saveRate(*other, b, "RateE", 700, "1002"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        first.commit();
        workstation.join();
    }
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->startsWith("1001 changed exam XR001 on ")) << refused->toStdString();
    EXPECT_EQ(rates(), "600.00 540.00");
}

// A refused save writes nothing of its own: the writes run after the check, in its transaction.
TEST_F(DbLoadedRecord, ARefusedSaveRunsNoneOfItsWrites)
{
    records::LoadedRecord a, b;
    load(a);
    load(b);
    ASSERT_EQ(saveRate(a, "RateD", 600, "1001"), std::nullopt);
    bool wrote = false;
    EXPECT_THROW(b.save(db(), {"1002", "XRAY"}, [&] { wrote = true; }), records::RecordChanged);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(records::lastChange(db(), "exam XR001")->employee, "1001");
}

} // namespace

namespace {

// R1's films used, rows windows load as records: the connection lets a statement rewrite them
// only after their comparison in its transaction.
class DbLoadedRows : public DbTest
{
protected:
    DbLoadedRows()
    {
        db().execute("INSERT INTO radiology.tbRadioFilmsUsed (Gtype, RequestNum, Film1) VALUES ('1', 'R1', 2)");
        db().execute("INSERT INTO radiology.tbRadioFilmsWaste (Gtype, RequestNum, WasteFilm1) VALUES ('1', 'R1', 1)");
    }
    static records::Record films(const char *table)
    {
        return {QStringLiteral("the films of R1 in %1").arg(QLatin1String(table)),
                {{QLatin1String(table), "Gtype = '1' AND RequestNum = 'R1'"}}};
    }
    qint64 film1() { return db().query("SELECT Film1 FROM radiology.tbRadioFilmsUsed").integerOrZero(0, "Film1"); }
};

} // namespace

TEST_F(DbLoadedRows, AStatementRewritesLoadedRowsOnlyAfterTheirComparison)
{
    const QString update = QStringLiteral("UPDATE radiology.tbRadioFilmsUsed SET Film1 = 5 WHERE RequestNum = 'R1'");
    struct Case
    {
        const char *name;
        std::function<void()> save;
        qint64 stored;
    };
    const Case cases[] = {
        {"alone", [&] { db().execute(update); }, 2},
        {"in a transaction of no comparison",
         [&] {
             db::Transaction tx(db());
             db().execute(update);
             tx.commit();
         },
         2},
        {"deleting", [&] { db().execute("DELETE FROM radiology.tbRadioFilmsUsed"); }, 2},
        {"in the save of another table's record",
         [&] {
             records::LoadedRecord waste;
             waste.load(db(), films("radiology.tbRadioFilmsWaste"));
             waste.save(db(), {"E1", "XRAY"}, [&] { db().execute(update); });
         },
         2},
        {"in the save of its record", [&] {
             records::LoadedRecord used;
             used.load(db(), films("radiology.tbRadioFilmsUsed"));
             used.save(db(), {"E1", "XRAY"}, [&] { db().execute(update); });
         },
         5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored == 2)
            EXPECT_THROW(c.save(), db::Error);
        else
            EXPECT_NO_THROW(c.save());
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(film1(), c.stored);
    }
    // The comparison held for its own transaction only.
    db::Transaction tx(db());
    EXPECT_THROW(db().execute(update), db::Error);
}

// A fixture's rows are put in place without a comparison, on its own connection and until its
// scope ends; a save on another connection meanwhile is refused as ever.
TEST_F(DbLoadedRows, RowsPutInPlaceAreRewrittenOnlyWhileTheirScopeLasts)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    {
        const db::RowsPutInPlace inPlace(db());
        EXPECT_EQ(db().execute("UPDATE radiology.tbRadioFilmsUsed SET Film1 = 7 WHERE RequestNum = 'R1'"), 1);
        EXPECT_THROW(other->execute("UPDATE radiology.tbRadioFilmsUsed SET Film1 = 8 WHERE RequestNum = 'R1'"), db::Error);
        {
            const db::RowsPutInPlace nested(db());
        }
        EXPECT_EQ(db().execute("DELETE FROM radiology.tbRadioFilmsWaste WHERE RequestNum = 'R1'"), 1);
    }
    EXPECT_EQ(film1(), 7);
    EXPECT_THROW(db().execute("UPDATE radiology.tbRadioFilmsUsed SET Film1 = 9 WHERE RequestNum = 'R1'"), db::Error);
    EXPECT_EQ(film1(), 7);
}

TEST_F(DbLoadedRows, WhatRewritesNoLoadedRowRuns)
{
    // A statement that finds no row, and one of a table windows do not load as a record.
    EXPECT_EQ(db().execute("DELETE FROM radiology.tbRadioFilmsUsed WHERE RequestNum = 'R9'"), 0);
    EXPECT_EQ(db().execute("UPDATE radiology.tbRadioFilmsWaste SET WasteFilm2 = 1 WHERE RequestNum = 'R9'"), 0);
    db().execute("INSERT INTO radiology.tbRadioFilmsUsed (Gtype, RequestNum, Film1) VALUES ('1', 'R2', 1)");
    EXPECT_EQ(db().execute("UPDATE radiology.tbRadioFilmsReleased SET FilmOnly = '1'"), 0);
    EXPECT_EQ(film1(), 2);
}

// A record of a table the catalog does not mark would load, and its rows then be overwritten by
// any road unchecked: the load refuses it, and the form holds nothing loaded.
TEST_F(DbLoadedRows, ARecordOfATableNotMarkedIsNotLoaded)
{
    records::LoadedRecord form;
    EXPECT_THROW(form.load(db(), {QStringLiteral("the released films"), {{"radiology.tbRadioFilmsReleased", "1 = 1"}}}),
                 db::Error);
    EXPECT_FALSE(form.loaded());
    EXPECT_NO_THROW(form.load(db(), films("radiology.tbRadioFilmsUsed")));
    EXPECT_TRUE(form.loaded());
}

// How a statement's rewrite is read: its table and the columns it assigns, a column assigned to
// itself (a row held for the save) left out, a value's comma or parenthesis no column.
TEST(LoadedRowsReading, TheTableAndColumnsAStatementRewrites)
{
    struct Case
    {
        const char *sql;
        const char *table;
        QStringList columns;
        bool deletes;
    };
    const Case cases[] = {
        {"UPDATE radiology.tbRadioSetup SET FileNumber = FileNumber WHERE Department = :d", "radiology.tbRadioSetup", {}, false},
        {"  update radiology.tbBuildFilms f set Description = 'A, B', Active = COALESCE(:a, 'Y') where Code = :c",
         "radiology.tbBuildFilms", {"Description", "Active"}, false},
        {"UPDATE %1 SET %2 = :now WHERE RequestNum = :r", "%1", {"%2"}, false},
        {"DELETE FROM radiology.tbRadioFilmsWaste WHERE RequestNum = :r", "radiology.tbRadioFilmsWaste", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<db::Overwrite> found = db::overwriteOf(QLatin1String(c.sql));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->table, QLatin1String(c.table));
        EXPECT_EQ(found->columns, c.columns);
        EXPECT_EQ(found->deletes, c.deletes);
    }
    for (const char *other : {"SELECT * FROM radiology.tbRadioSetup", "INSERT INTO radiology.tbRadioSetup (A) VALUES (1)",
                              "WITH x AS (SELECT 1) SELECT 'UPDATE t SET a = 1'"})
        EXPECT_FALSE(db::overwriteOf(QLatin1String(other))) << other;
}

namespace {

const QString Root = QStringLiteral(TEST_SOURCE_DIR "/src/");

QString readSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program's sources, by their path under src/, the demo's rows aside (the fresh database as
// it is made, not a save).
std::map<QString, QString> programSources()
{
    std::map<QString, QString> sources;
    for (QDirIterator it(Root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString relative = path.mid(Root.size());
        if (!relative.startsWith(QLatin1String("database/demo/")))
            sources[relative] = readSource(path);
    }
    return sources;
}

// The tables whose rows the windows load as records, found in the program: a record's rows name
// a table of the catalog and then the condition that picks them ("radiology.tbBuildFilms",
// "Gtype = :gtype"; "radiology.tbRisSettings", "1 = 1"), in whichever source builds them; and the
// tables the catalog marks. A record whose table is named at run time (the exam's hospital master)
// is held by the record's load, which refuses a table the catalog does not mark.
std::set<QString> tablesFoundLoaded(const std::map<QString, QString> &sources)
{
    // A record's condition binds its values (":gtype") or takes the whole table ("1 = 1").
    static const QRegularExpression condition(
        QStringLiteral("^\\s*\\(?\\s*[\\w.]+\\s*(=|<>|<|>|\\bIN\\b|\\bIS\\b|\\bLIKE\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bound(QStringLiteral("(:\\w|^\\s*1\\s*=\\s*1\\s*$)"));
    static const QRegularExpression statement(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const db::Catalog &catalog = database::catalog();
    std::set<QString> tables;
    for (const auto &[path, text] : sources) {
        const QStringList texts = sourceLiterals(text);
        for (qsizetype k = 0; k + 1 < texts.size(); ++k)
            if (const db::Table *t = catalog.findTable(texts[k]);
                t && condition.match(texts[k + 1]).hasMatch() && bound.match(texts[k + 1]).hasMatch()
                && !statement.match(texts[k + 1]).hasMatch())
                tables.insert(t->qualified().toLower());
    }
    return tables;
}

std::set<QString> tablesLoadedAsRecords(const std::map<QString, QString> &sources)
{
    std::set<QString> tables = tablesFoundLoaded(sources);
    for (const db::Table &t : database::catalog().tables())
        if (db::isLoadedAsRecords(t))
            tables.insert(t.qualified().toLower());
    return tables;
}

} // namespace

// Every statement of the program that updates or deletes rows of a table its windows load as a
// record is one the connection refuses without the record's comparison (its table marked in the
// catalog), or moves only counters. A table a window loads is marked: found here in the sources
// whatever the record's condition, and refused by the record's load when it is not (a table named
// at run time, as the exam's hospital master is). A statement whose table is named at run time is
// judged by the connection as it runs. Only the comparison of a loaded record tells the
// connection that rows were compared.
TEST(LoadedRecordStatements, EveryRewriteOfRowsAWindowLoadedIsCompared)
{
    const std::map<QString, QString> sources = programSources();
    const std::set<QString> loaded = tablesLoadedAsRecords(sources);
    ASSERT_GT(sources.size(), 100u) << "the program's source was not found under " << Root.toStdString();
    // Records built in one source and named in another, and records of every condition, "1 = 1"
    // (a whole list) among them.
    const std::set<QString> found = tablesFoundLoaded(sources);
    for (const char *table : {"radiology.tbbuildfilms", "radiology.tbrissettings", "radiology.tbradiologyrevenues",
                              "patient_data.tbcashpatient", "radiology.tbradiouserrights"})
        EXPECT_TRUE(found.count(QLatin1String(table))) << table << " was not found loaded as a record";
    // A table a window loads as a record is marked: the connection then holds every save of it
    // to the comparison, whichever road writes it.
    QStringList unmarked;
    for (const QString &table : found)
        if (const db::Table *t = database::catalog().findTable(table); t && !db::isLoadedAsRecords(*t))
            unmarked << table;
    EXPECT_TRUE(unmarked.isEmpty()) << "loaded as records, not marked in the catalog: " << unmarked.join(", ").toStdString();

    const db::Catalog &catalog = database::catalog();
    QStringList unchecked;
    for (const auto &[path, text] : sources) {
        if (path.startsWith(QLatin1String("platform/")))
            continue;
        const QStringList texts = sourceLiterals(text);
        for (qsizetype k = 0; k < texts.size(); ++k) {
            // The statement may go on in the texts that follow it.
            const std::optional<db::Overwrite> overwrite = db::overwriteOf(texts.mid(k, 6).join(QLatin1Char(' ')));
            const db::Table *t = overwrite ? catalog.findTable(overwrite->table) : nullptr;
            if (!t || !loaded.count(t->qualified().toLower()) || db::isLoadedAsRecords(*t))
                continue;
            const bool countersOnly =
                !overwrite->deletes && std::all_of(overwrite->columns.begin(), overwrite->columns.end(), [t](const QString &c) {
                    return t->column(c) && t->column(c)->counter;
                });
            if (countersOnly)
                continue;
            unchecked << QStringLiteral("%1: %2").arg(path, texts[k].left(90));
        }
    }
    EXPECT_TRUE(unchecked.isEmpty()) << unchecked.join(QLatin1Char('\n')).toStdString();

    QStringList saying;
    static const QRegularExpression says(QStringLiteral("\\bdb::compared\\s*\\("));
    for (const auto &[path, text] : sources)
        if (path != QLatin1String("core/LoadedRecord.cpp") && !path.startsWith(QLatin1String("platform/db/"))
            && says.match(text).hasMatch())
            saying << path;
    EXPECT_TRUE(saying.isEmpty()) << "rows said compared without a comparison: " << saying.join(", ").toStdString();

    // Rows are put in place without a comparison where no window loaded any: the database as it
    // is made, and the tests' fixtures. No other source of the program opens that way.
    QStringList puttingInPlace;
    static const QRegularExpression inPlace(QStringLiteral("\\bRowsPutInPlace\\b"));
    for (const auto &[path, text] : sources)
        if (path != QLatin1String("database/DemoData.cpp") && !path.startsWith(QLatin1String("platform/db/"))
            && inPlace.match(text).hasMatch())
            puttingInPlace << path;
    EXPECT_TRUE(puttingInPlace.isEmpty()) << "rows put in place outside the demo hospital: "
                                          << puttingInPlace.join(", ").toStdString();
}
