#include "database/Database.h"
#include "database/FileNumbers.h"
#include "database/StartNotices.h"
#include "database/demo/Rows.h"
#include "database/schema/Schema.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

namespace numbers = database::fileNumbers;

class DbFileNumbers : public DbTest
{
protected:
    DbFileNumbers()
    {
        demo::insertRow(db(), "radiology.tbRadioSetup", {{"Department", "XR"}, {"FileNumber", "1234"}, {"FileNoPrefix", "XR-"}});
        holds("XR-0007", "H1", "ROSS", "ANA");
    }
    void holds(const QString &number, const QString &hospNum, const QString &last = {}, const QString &first = {})
    {
        demo::insertRow(db(), "radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", number}, {"HospNum", hospNum},
                                                               {"LastName", last}, {"FirstName", first}});
    }
    qint64 rows(const QString &where = "1 = 1")
    {
        return db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers WHERE " + where).integer(0, "n");
    }
    QString counter(db::Connection &c)
    {
        return c.query("SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'XR'").text(0, "FileNumber");
    }
    QString counter() { return counter(db()); }
};

// One row per patient and number: saving a number again, or an empty one, adds nothing.
TEST_F(DbFileNumbers, ANumberIsStoredOnceAndNeverEmpty)
{
    struct Case { const char *number, *hospNum; bool added; qint64 rowsAfter; };
    const Case cases[] = {
        {"", "H2", false, 1}, {"   ", "H2", false, 1},
        {"XR-0007", "H1", false, 1}, {" xr-0007 ", "H1", false, 1},
        {"XR-0100", "H2", true, 2}, {"XR-0100", "H2", false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(numbers::store(db(), "XR", c.number, c.hospNum, "LEE", "BEN", "").added, c.added);
        EXPECT_EQ(rows(), c.rowsAfter);
    }
    EXPECT_EQ(rows("FileNum = 'XR-0100' AND HospNum = 'H2' AND LastName = 'LEE'"), 1);
}

// A number another patient holds is refused by name, whoever's save brings it, and nothing of
// the caller's transaction stands.
TEST_F(DbFileNumbers, AnotherPatientsNumberIsRefusedNamingTheHolder)
{
    const QString expected = "The File Num. XR-0007 is assigned to ROSS, ANA (hospital number H1).";
    const std::optional<numbers::Holder> holder = numbers::otherHolder(db(), "XR", " xr-0007", "H2");
    ASSERT_TRUE(holder);
    EXPECT_EQ(numbers::assignedText(*holder), expected);
    EXPECT_FALSE(numbers::otherHolder(db(), "XR", "XR-0007", "H1"));
    EXPECT_FALSE(numbers::otherHolder(db(), "CT", "XR-0007", "H2"));

    try {
        db::Transaction tx(db());
        demo::insertRow(db(), "radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "C-1"}, {"HospNum", "H2"}});
        db().call("radiology.spRadio_FileNumUpdate", {"XR", "XR-0007", "H2", "LEE", "BEN", ""});
        tx.commit();
        FAIL() << "stored";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Constraint);
        EXPECT_EQ(e.message(), expected);
    }
    EXPECT_EQ(rows(), 1);
}

// The counter is never behind a stored number of its own form, whatever codes stand around it;
// other numbers leave it alone, and it never goes back.
TEST_F(DbFileNumbers, StoringANumberOfTheCountersFormBringsTheCounterUpToIt)
{
    struct Case { const char *number; const char *counterAfter; };
    const Case cases[] = {{"XR-1234", "1234"}, {"XR-1300", "1300"}, {"HXR-1302", "1302"}, {"XR-1303HV", "1303"},
                          {"XR-0900", "1303"},  {"HAND-7777", "1303"}, {"0000009999", "1303"}, {"XR-12A4", "1303"}};
    int patient = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        numbers::store(db(), "XR", c.number, QString::number(++patient), "", "", "");
        EXPECT_EQ(counter(), c.counterAfter);
    }
}

// Taking moves the counter and stores the number in one step, passing over numbers stored
// before the counter kept up with them.
TEST_F(DbFileNumbers, TakingANumberPassesOverNumbersOthersHold)
{
    holds("HXR-1235", "H8");
    holds("hxr-1236", "H9");
    EXPECT_EQ(numbers::take(db(), "XR", "H", numbers::Codes::InFront, "H2", "LEE", "BEN", ""), "HXR-1237");
    EXPECT_EQ(counter(), "1237");
    EXPECT_EQ(numbers::take(db(), "XR", "H", numbers::Codes::Behind, "H3", "", "", ""), "XR-1238H");
    EXPECT_EQ(rows("HospNum = 'H2' AND FileNum = 'HXR-1237' AND LastName = 'LEE'"), 1);
    EXPECT_EQ(numbers::take(db(), "CT", "", numbers::Codes::InFront, "H2", "", "", ""), std::nullopt);
    EXPECT_EQ(rows(), 5);
}

// Two workstations taking a number at once: the second waits for the first and takes the next.
TEST_F(DbFileNumbers, TwoWorkstationsTakingAtOnceStoreTwoNumbers)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    std::optional<QString> second;
    {
        db::Transaction first(db());
        EXPECT_EQ(numbers::take(db(), "XR", "", numbers::Codes::InFront, "H2", "LEE", "", ""), "XR-1235");
        std::thread workstation([&] { second = numbers::take(*other, "XR", "", numbers::Codes::InFront, "H3", "LIM", "", ""); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        first.commit();
        workstation.join();
    }
    EXPECT_EQ(second, "XR-1236");
    EXPECT_EQ(counter(*other), "1236");
    EXPECT_EQ(rows("FileNum IN ('XR-1235', 'XR-1236')"), 2);
}

// A workstation storing a typed number that another is storing for someone else at that moment
// waits for it and is refused.
TEST_F(DbFileNumbers, TwoWorkstationsStoringOneNumberAtOnceStoreItOnce)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    std::optional<QString> refusal;
    {
        db::Transaction first(db());
        numbers::store(db(), "XR", "XR-0500", "H2", "LEE", "", "");
        std::thread workstation([&] {
            try {
                numbers::store(*other, "XR", "XR-0500", "H3", "LIM", "", "");
            } catch (const db::Error &e) {
                refusal = e.message();
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        first.commit();
        workstation.join();
    }
    EXPECT_EQ(refusal, "The File Num. XR-0500 is assigned to LEE (hospital number H2).");
    EXPECT_EQ(rows("FileNum = 'XR-0500'"), 1);
}

// The key on department and number comes with the schema: not even a statement of its own
// stores one number twice in a department.
TEST_F(DbFileNumbers, TheSchemaKeepsANumberToOneRowPerDepartment)
{
    EXPECT_THROW(holds("xr-0007", "H2"), db::Error);
    demo::insertRow(db(), "radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "XR-0007"}, {"HospNum", "H2"}});
    EXPECT_EQ(rows(), 2);
}

// The file-number table as a database made before the key holds it.
const db::Catalog &catalogWithoutTheKey()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        c.databases = {QStringLiteral("radiology")};
        c.table("radiology", "tbRadioFileNumbers")
            .identity("ID")
            .text("RevenueID", 10)
            .text("FileNum", 30)
            .text("HospNum", 20)
            .text("LastName", 60)
            .text("FirstName", 60)
            .text("MiddleName", 60)
            .integer("ControlNum")
            .index({"RevenueID", "FileNum"});
        return c;
    }();
    return catalog;
}

// The start adds the key to a database made before it. Where rows already share numbers it says
// which and whose, changes none of them and runs on without the key; once they are mended the
// next start adds it.
TEST(DbFileNumberKey, TheStartAddsTheKeyOrSaysWhichNumbersAreShared)
{
    TestDatabase older(catalogWithoutTheKey());
    const auto file = [&older](const char *revenue, const char *number, const char *hosp, const char *last) {
        demo::insertRow(older.db(), "radiology.tbRadioFileNumbers",
                        {{"RevenueID", revenue}, {"FileNum", number}, {"HospNum", hosp}, {"LastName", last}});
    };
    for (int i = 0; i < 3; ++i)
        file("XR", "XR-1199", "100501", "VILLANUEVA");
    file("XR", "XR-0601", "100601", "SANTOS");
    file("XR", "xr-0601", "100602", "REYES");
    file("XR", "", "100201", "DELA CRUZ");
    file("XR", "", "100202", "");
    file("CT", "XR-1199", "100101", "RAMOS");
    file("XR", "XR-0001", "100101", "RAMOS");

    {
        const std::unique_ptr<db::Connection> started = database::open(older.settings());
        const QStringList notices = database::startNotices(*started);
        ASSERT_EQ(notices.size(), 1);
        const QString notice = notices.first();
        for (const char *line : {"\nXR (empty): 100201 DELA CRUZ; 100202\n", "\nXR XR-0601: 100601 SANTOS; 100602 REYES\n",
                                 "\nXR XR-1199: 100501 VILLANUEVA (3 rows)\n"})
            EXPECT_TRUE(notice.contains(line)) << line << "\n" << notice.toStdString();
        EXPECT_FALSE(notice.contains("RAMOS"));
        EXPECT_EQ(started->query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers").integer(0, "n"), 9);
        // No key yet: the rows stay as they were and the program goes on working.
        file("XR", "XR-0001", "100102", "SANTOS");
    }

    older.db().execute("DELETE FROM radiology.tbRadioFileNumbers WHERE FileNum = '' OR HospNum IN ('100602', '100102') "
                       "OR (FileNum = 'XR-1199' AND RevenueID = 'XR' AND ID > (SELECT MIN(ID) FROM "
                       "radiology.tbRadioFileNumbers WHERE FileNum = 'XR-1199' AND RevenueID = 'XR'))");
    const std::unique_ptr<db::Connection> mended = database::open(older.settings());
    EXPECT_TRUE(database::startNotices(*mended).isEmpty());
    EXPECT_THROW(file("XR", "XR-0601", "100602", "REYES"), db::Error);
    const std::unique_ptr<db::Connection> again = database::open(older.settings());
    EXPECT_TRUE(database::startNotices(*again).isEmpty());
}

// The demo hospital's numbers: none empty, none shared, none ahead of its department's counter.
TEST(DbFileNumberDemo, TheDemoNumbersAreEachOnePatientsAndBehindTheCounter)
{
    TestDatabase demoHospital(database::catalog());
    database::createDemo(demoHospital.db());
    db::Connection &c = demoHospital.db();
    EXPECT_EQ(numbers::sharedNumbers(c), "");
    EXPECT_EQ(c.query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers WHERE COALESCE(TRIM(FileNum), '') = ''")
                  .integer(0, "n"),
              0);
    const db::Recordset stored = c.query("SELECT f.FileNum, s.FileNumber, s.FileNoPrefix FROM radiology.tbRadioFileNumbers f "
                                         "JOIN radiology.tbRadioSetup s ON s.Department = f.RevenueID");
    ASSERT_GT(stored.count(), 0);
    for (int row = 0; row < stored.count(); ++row) {
        const std::optional<qint64> value =
            numbers::counterValue(stored.text(row, "FileNum"), stored.text(row, "FileNoPrefix"));
        if (value) {
            EXPECT_LE(*value, stored.text(row, "FileNumber").toLongLong()) << stored.text(row, "FileNum").toStdString();
        }
    }
}

} // namespace
