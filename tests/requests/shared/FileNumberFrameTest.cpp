/*
 * Checks how a department's file numbers are made up and stored. A number is the department's
 * prefix and the counter's next value, with patient codes in front or behind; generating it leaves
 * the counter alone, and saving stores a row and moves the counter on. The codes come from
 * settings in the shared core state, which the tests set first. A catalog with a counter procedure
 * of its own makes the move fail on demand, to show that the row is then not kept.
 */
#include "requests/shared/FileNumberFrame.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "platform/db/Catalog.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The program's procedures, with a counter whose move fails after the number "FAIL" was stored.
const db::Catalog &catalogWithFailingCounter()
{
    // Built once, on first use, and kept for the rest of the run, since callers get a reference to
    // it.
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        // The failing test depends on this procedure still being the one in force after
        // registerAll has added the program's own.
        c.procedure("radiology.Sp_RadioFileNoSetup", [](db::Connection &connection, const db::Arguments &in) {
            // With "1" as the second argument the procedure moves the counter; otherwise it reads
            // the counter and the prefix.
            if (in.text(1) == QLatin1String("1")) {
                // The newest row is the one the running save has just stored, so the error comes
                // after the insert and not before it.
                const db::Recordset last =
                    connection.query("SELECT FileNum FROM radiology.tbRadioFileNumbers ORDER BY ID DESC LIMIT 1");
                if (!last.empty() && last.text(0, "FileNum") == QLatin1String("FAIL"))
                    throw db::Error(db::Error::Kind::Sql, QStringLiteral("The counter could not move on."));
                // A fixed value is enough here: the one save that succeeds starts from 1234.
                connection.execute("UPDATE radiology.tbRadioSetup SET FileNumber = '1235' WHERE Department = :d",
                                   {{":d", in.text(0)}});
                return db::Recordset();
            }
            return connection.query("SELECT FileNumber, FileNoPrefix FROM radiology.tbRadioSetup WHERE Department = :d",
                                     {{":d", in.text(0)}});
        });
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

class DbFileNumber : public DbSessionTest
{
protected:
    DbFileNumber()
    {
        // The counter holds the last value used, so 1234 makes 1235 the next number.
        insert("radiology.tbRadioSetup", {{"Department", "XR"}, {"FileNumber", "1234"}, {"FileNoPrefix", "XR-"}});
    }
    QString counter() { return db().query("SELECT FileNumber FROM radiology.tbRadioSetup").text(0, "FileNumber"); }
};

// With the codes "VH", the prefix "XR-" and the counter at 1234 the number is "VHXR-1235"; with
// Codes::Behind, "HV" ends up after the digits instead.
TEST_F(DbFileNumber, AGeneratedNumberIsThePrefixAndTheNextValueBehindTheWindowsCodes)
{
    struct Case { const char *codes; const char *number; };
    const Case cases[] = {{"", "XR-1235"}, {"C", "CXR-1235"}, {"H", "HXR-1235"}, {"VH", "VHXR-1235"}};
    for (const Case &c : cases)
        EXPECT_EQ(fileNumber::generate(db(), "XR", c.codes), c.number);
    EXPECT_EQ(fileNumber::generate(db(), "XR", "HV", fileNumber::Codes::Behind), "XR-1235HV");
    // Generating reads only: twice gives the same number.
    EXPECT_EQ(fileNumber::generate(db(), "XR", ""), "XR-1235");
    // CT has no setup row, so there is no counter to read and no number comes back.
    EXPECT_EQ(fileNumber::generate(db(), "CT", ""), std::nullopt);
    // The offered number is the given one plus 1, filled with zeros to ten digits.
    EXPECT_EQ(fileNumber::offered(41), "0000000042");
}

// The cash code needs no patient. The receivable codes depend on the ID number given, so they stay
// empty here although the H and V settings are filled.
TEST_F(DbFileNumber, TheCodesInFrontFollowTheWindowsSettings)
{
    core::State &s = core::state();
    s.setup.SetupCashFileNum = "C";
    s.setup.SetupHMOFileNum = "H";
    s.setup.SetupVelmoraFileNum = "V";
    EXPECT_EQ(FileNumberFrame::cashCodes(), "C");
    // Neither test holds for a number not on file: no code.
    EXPECT_EQ(FileNumberFrame::receivableCodes("2400001"), "");
}

// The flags decide which codes apply and the settings supply their letters. A patient with both
// gets "HV" at KELDOS, but just "H" at JQ, where the sponsored code is left out.
TEST(FileNumber, TheInPatientSponsoredCodeGoesBehindTheHmoCodeAtKeldosOnly)
{
    core::State &s = core::state();
    s.setup.SetupHMOFileNum = "H";
    s.setup.SetupVelmoraFileNum = "V";
    struct Case { bool hmo, sponsored; const char *site, *codes; };
    const Case cases[] = {
        {true, true, "KELDOS", "HV"}, {false, true, "KELDOS", "V"}, {true, true, "JQ", "H"}, {false, false, "KELDOS", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes);
        EXPECT_EQ(fileNumber::inPatientCodes(c.hmo, c.sponsored, c.site), c.codes);
    }
}

class DbFileNumberFailing : public DbSessionTest
{
protected:
    DbFileNumberFailing() : DbSessionTest(catalogWithFailingCounter())
    {
        insert("radiology.tbRadioSetup", {{"Department", "XR"}, {"FileNumber", "1234"}, {"FileNoPrefix", "XR-"}});
    }
};

TEST_F(DbFileNumberFailing, AFailureInTheCountersStepStoresNothing)
{
    // The row is already stored when the counter step throws, so a count of 0 shows that the
    // insert was taken back with it.
    EXPECT_THROW(fileNumber::save(db(), "XR", "FAIL", "H1", "ROSS", "ANA", ""), db::Error);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers").integer(0, "n"), 0);
    // The same connection must still work after the failure: this save goes through and the
    // counter reaches 1235.
    fileNumber::save(db(), "XR", "XR-1235", "H1", "ROSS", "ANA", "");
    EXPECT_EQ(db().query("SELECT FileNumber FROM radiology.tbRadioSetup").text(0, "FileNumber"), "1235");
}

TEST_F(DbFileNumber, SavingStoresTheNumberAndMovesTheCounterOn)
{
    // A high control number in another department: if the count ran across departments, the first
    // XR row would get 91 instead of 1.
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "CT-9"}, {"HospNum", "H9"}, {"ControlNum", 90}});
    fileNumber::save(db(), "XR", "XR-1235", "H1", "ROSS", "ANA", "M");
    EXPECT_EQ(counter(), "1235");
    const db::Recordset rs = db().query("SELECT FileNum, HospNum, LastName, ControlNum FROM radiology.tbRadioFileNumbers "
                                        "WHERE RevenueID = 'XR'");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "FileNum"), "XR-1235");
    // Control numbers count within the department.
    EXPECT_EQ(rs.integer(0, "ControlNum"), 1);
    // The counter moves with each save, whatever number is stored: "HAND-7" does not come from it,
    // yet it goes from 1235 to 1236.
    fileNumber::save(db(), "XR", "HAND-7", "H2", "LEE", "", "");
    EXPECT_EQ(counter(), "1236");
    const qint64 second =
        db().query("SELECT ControlNum FROM radiology.tbRadioFileNumbers WHERE FileNum = 'HAND-7'").integer(0, "ControlNum");
    EXPECT_EQ(second, 2);
    // The number offered in place of the latest one is the control number the next save takes.
    EXPECT_EQ(fileNumber::offered(second), "0000000003");
    fileNumber::save(db(), "XR", fileNumber::offered(second), "H3", "LIM", "", "");
    EXPECT_EQ(db().query("SELECT ControlNum FROM radiology.tbRadioFileNumbers WHERE HospNum = 'H3'").integer(0, "ControlNum"), 3);
}

} // namespace
