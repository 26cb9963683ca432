#include "core/LoadedRecord.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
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

// The two workstations: A's Rate D saved, B (still showing 520) refused, naming A's user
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
        db().execute(QLatin1String(c.change));
        const std::optional<QString> refused = saveRate(form, "RateD", 600, "1001");
        EXPECT_EQ(refused.has_value(), c.refused);
        if (refused)
            EXPECT_TRUE(refused->startsWith("Another workstation changed exam XR001, after this window loaded it. "
                                            "Nothing was saved"))
                << refused->toStdString();
        else
            EXPECT_EQ(rates().left(6), "600.00");
        db().execute("UPDATE radiology.tbBillExamListing SET RateD = 520");
        db().execute("DELETE FROM radiology.tbExamSupplies");
        db().execute("INSERT INTO radiology.tbExamSupplies (DepartmentID, ExamCode, ItemID, Quantity) "
                     "VALUES ('XR', 'XR001', '40001', 2)");
    }
    // A form with nothing loaded (a new record) has nothing to compare.
    records::LoadedRecord fresh;
    EXPECT_EQ(saveRate(fresh, "RateE", 1, "1001"), std::nullopt);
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
