/*
 * Checks the age rules on plain values, then the issuing of walk-in numbers and the saving of
 * patients against database tables. A number comes from the counter row in tbLastWalkInNum and is
 * checked against those already in tbCashPatient, so a test seeds both tables before it asks for
 * one. Some tests ask for the number alone, inside a transaction of the fixture's own; others go
 * through registerPatient and also look at what it leaves in the patient and log tables.
 */
#include "sources/WalkInRegistration.h"

#include "core/AuditLog.h"
#include "platform/db/Connection.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

// The age the windows offer counts the years only, and is never below 0.
TEST(WalkInRegistration, TheAgeCountsTheYearsAndIsNeverNegative)
{
    EXPECT_EQ(walkin::ageOn(QDate(2025, 12, 31), QDate(2026, 1, 1)), 1);
    // One day short of the birthday still gives 2026 - 1990 = 36, because month and day play no
    // part.
    EXPECT_EQ(walkin::ageOn(QDate(1990, 12, 31), QDate(2026, 12, 30)), 36);
    EXPECT_EQ(walkin::ageOn(QDate(2026, 12, 31), QDate(2026, 12, 16)), 0);
    // 2026 - 2030 would be -4; the result stops at 0.
    EXPECT_EQ(walkin::ageOn(QDate(2030, 12, 31), QDate(2026, 12, 16)), 0);
    EXPECT_FALSE(walkin::ageRefused("35"));
    EXPECT_FALSE(walkin::ageRefused(""));
    EXPECT_EQ(walkin::ageRefused(" -4"), "The age cannot be negative.");
}

class DbWalkInNumbers : public DbSessionTest
{
protected:
    // Adds a row and replaces none, while stored() reads row 0, so a test that wants a fresh
    // counter must delete the old one first.
    void counter(const char *last) { insert("patient_data.tbLastWalkInNum", {{"lastopd", last}, {"transnum", ""}}); }
    void registered(const QString &number) { insert("patient_data.tbCashPatient", {{"HospNum", number}}); }
    std::pair<QString, QString> stored()
    {
        const db::Recordset rs = db().query("SELECT lastopd, transnum FROM patient_data.tbLastWalkInNum");
        return {rs.text(0, "lastopd"), rs.text(0, "transnum")};
    }
    std::optional<QString> next()
    {
        db::Transaction tx(db());
        const std::optional<QString> number = walkin::nextWalkInNumber(db());
        tx.commit();
        return number;
    }
};

TEST_F(DbWalkInNumbers, TheNumberIsThePrefixAndTheDigitsPlusOneWithoutLeadingZeros)
{
    struct Case
    {
        // For "X0099" the prefix X stays and 0099 + 1 gives 100: lastopd becomes "X100" and
        // transnum "100".
        const char *last, *next, *digits;
    };
    const Case cases[] = {{"X0099", "X100", "100"}, {"X999", "X1000", "1000"}, {"T", "T1", "1"}, {" 12", "13", "13"}};   // a blank prefix is none
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        db().execute("DELETE FROM patient_data.tbLastWalkInNum");
        counter(c.last);
        EXPECT_EQ(next(), c.next);
        EXPECT_EQ(stored(), std::make_pair(QString(c.next), QString(c.digits)));
    }
}

TEST_F(DbWalkInNumbers, NumbersInUseArePassedOverUpToAThousand)
{
    counter("T0099");
    registered("T100");
    registered("T101");
    EXPECT_EQ(next(), "T102");
    // The counter keeps the number handed out, not T100, the first one tried.
    EXPECT_EQ(stored().first, "T102");

    db().execute("UPDATE patient_data.tbLastWalkInNum SET lastopd = 'W0'");
    // W1 to W1000 use up the thousand tries, so no number comes back although W1001 is free.
    for (int i = 1; i <= 1000; ++i)
        registered(QStringLiteral("W%1").arg(i));
    EXPECT_EQ(next(), std::nullopt);
    db().execute("DELETE FROM patient_data.tbLastWalkInNum");
    EXPECT_EQ(next(), std::nullopt);   // no counter row at all
}

TEST_F(DbWalkInNumbers, ASaveThatFailsLeavesNoWalkInAndGivesTheNumberBack)
{
    counter("T0099");
    // Refusing the log insert makes the save fail, and the counter and both patient tables must
    // then read as before.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    walkin::Patient patient;
    patient.lastName = "REYES";
    patient.birthDate = QDate(1990, 1, 1);
    EXPECT_ANY_THROW(walkin::registerPatient(db(), patient, {"E100", "XRAY"}));
    EXPECT_EQ(stored().first, "T0099");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbCashPatient").integer(0, "n"), 0);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbMaster").integer(0, "n"), 0);
}

// Another workstation reads the counter this one advanced.
TEST_F(DbWalkInNumbers, ASecondWorkstationTakesTheNextNumber)
{
    counter("T0099");
    walkin::Patient patient;
    patient.birthDate = QDate(1990, 1, 1);
    const std::optional<QString> first = walkin::registerPatient(db(), patient, {"E100", "XRAY"});
    // A separate connection gets T101 only if the first registration has committed its counter.
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    const std::optional<QString> second = walkin::registerPatient(*other, patient, {"E101", "XRAY"});
    EXPECT_EQ(first, "T100");
    EXPECT_EQ(second, "T101");
    // Row 0 by LogID is the first registration's entry, hence T100.
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID").text(0, "Action"),
              "SAVE WALK-IN MASTERFILE; WALKINNUM:T100");
}

} // namespace
