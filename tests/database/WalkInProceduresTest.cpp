/*
 * Takes walk-in patients through their stored procedures: adding, loading, listing and updating.
 * The fixture stores one address and two patients, one with full details and one with little more
 * than a name, and the tests read them back by number. They also check the patient register, whose
 * town must agree with the zip code after both an add and an update.
 */
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"
#include "support/RowsInPlace.h"

#include <gtest/gtest.h>

namespace {

// The address master holds MALOLOS; walk-in T1 DELA CRUZ lives there, T2 DELACRUZ has nothing on
// file but his name.
class DbWalkInProcedures : public DbSessionTest
{
protected:
    DbWalkInProcedures()
    {
        insert("build_file.tbCoAddress", {{"ZipCode", "3000"}, {"Town", "MALOLOS"}, {"Province", "BULACAN"}});
        add({"T1", "DELA CRUZ", "JUAN", "O'NEIL", "12 RIZAL ST.", "POBLACION", "3000", QDate(1980, 5, 6), "2", "45", "M"});
        add({"T2", "DELACRUZ", "PEDRO", "", "", "", "", QVariant(), "", "", "F"});
    }
    // The values go by position: number, last, first and middle name, two address lines, zip code,
    // birth date, civil status, age, sex. The update procedure takes the same eleven in another
    // order, so a list written for one does not fit the other.
    void add(const db::Arguments &values) { db().call("radiology.spRadio_AddCashPatient", values); }
    // With "0" the text is sought in the last name, with "1" in the number. The numbers come back
    // in the procedure's own order, which the comparisons depend on.
    QStringList listed(const char *by, const char *text)
    {
        const db::Recordset rs = db().call("patient_data.spGlobal_ListWalkIn", {by, text});
        QStringList numbers;
        for (int i = 0; i < rs.count(); ++i)
            numbers << rs.text(i, "HospNum");
        return numbers;
    }
};

TEST_F(DbWalkInProcedures, AWalkInIsStoredWithHisElevenValuesAndInTheRegister)
{
    const db::Recordset rs = db().call("patient_data.spGlobal_LoadWalkIn", {"T1"});
    ASSERT_EQ(rs.count(), 1);
    // Address3 is not among the values given: it is made from the town and province of zip code
    // 3000. The birth date is checked apart, as a date.
    const std::pair<const char *, const char *> columns[] = {
        {"HospNum", "T1"},   {"LastName", "DELA CRUZ"},    {"FirstName", "JUAN"},      {"MiddleName", "O'NEIL"},
        {"Age", "45"},        {"Sex", "M"},                 {"CivilStatusId", "2"},     {"Address1", "12 RIZAL ST."},
        {"Address2", "POBLACION"}, {"Address3", "MALOLOS, BULACAN"}, {"ZipCode", "3000"},
    };
    for (const auto &[column, text] : columns) {
        SCOPED_TRACE(column);
        EXPECT_EQ(rs.text(0, column), text);
    }
    EXPECT_EQ(rs.date(0, "BirthDate"), QDate(1980, 5, 6));
    const db::Recordset master = db().query("SELECT LastName, Town, Province FROM patient_data.tbMaster WHERE HospNum = 'T1'");
    EXPECT_EQ(master.text(0, "LastName"), "DELA CRUZ");
    EXPECT_EQ(master.text(0, "Town"), "MALOLOS");

    const db::Recordset bare = db().call("patient_data.spGlobal_LoadWalkIn", {"T2"});
    EXPECT_TRUE(bare.isNull(0, "BirthDate"));
    // T2 has no zip code, so there is no town to show and the line is empty text.
    EXPECT_EQ(bare.text(0, "Address3"), "");
    EXPECT_TRUE(db().call("patient_data.spGlobal_LoadWalkIn", {"T9"}).empty());
}

TEST_F(DbWalkInProcedures, TheListFindsByTheStartOfTheLastNameOrByTheNumber)
{
    EXPECT_EQ(listed("0", "dela"), QStringList({"T1", "T2"}));
    // The space at the end counts: "DELA " starts DELA CRUZ but not DELACRUZ, while "dela" above
    // finds both.
    EXPECT_EQ(listed("0", "DELA "), QStringList({"T1"}));
    EXPECT_EQ(listed("0", "cruz"), QStringList());
    // A percent sign is taken as a plain character, not as a wildcard that would list everyone.
    EXPECT_EQ(listed("0", "%"), QStringList());
    EXPECT_EQ(listed("1", "t2"), QStringList({"T2"}));
    // A number must match whole, though in either case: "t2" finds T2, but "T" finds nobody.
    EXPECT_EQ(listed("1", "T"), QStringList());
}

TEST_F(DbWalkInProcedures, TheUpdateWritesTheElevenValuesAndTellsTheRowsChanged)
{
    const AsItsWindowSaves saving(db());
    const db::Recordset changed = db().call("patient_data.spGlobal_UpdateWalkIn",
                                            {"T2", "DELACRUZ", "PEDRO", "REYES", "02/03/1990", "36", "M", "1",
                                             "9 LUNA ST.", "SAN ROQUE", "3000"});
    EXPECT_EQ(changed.integer(0, "RowsAffected"), 1);
    const db::Recordset rs = db().call("patient_data.spGlobal_LoadWalkIn", {"T2"});
    // The date is sent as text with the month first, so 02/03/1990 is 3 February.
    EXPECT_EQ(rs.date(0, "BirthDate"), QDate(1990, 2, 3));
    EXPECT_EQ(rs.text(0, "Address3"), "MALOLOS, BULACAN");
    EXPECT_EQ(rs.text(0, "MiddleName"), "REYES");
    EXPECT_EQ(db().query("SELECT Town FROM patient_data.tbMaster WHERE HospNum = 'T2'").text(0, "Town"), "MALOLOS");
    // An empty birth date is none.
    db().call("patient_data.spGlobal_UpdateWalkIn", {"T2", "DELACRUZ", "PEDRO", "", "", "", "F", "", "", "", ""});
    // T2 held 3 February 1990 from the first update, so this shows that an empty text clears a
    // stored date.
    EXPECT_TRUE(db().call("patient_data.spGlobal_LoadWalkIn", {"T2"}).isNull(0, "BirthDate"));
    // An unknown number is no error: the answer still has its one row, with a count of 0.
    EXPECT_EQ(db().call("patient_data.spGlobal_UpdateWalkIn", {"T9", "X", "", "", "", "", "M", "1", "", "", ""})
                  .integer(0, "RowsAffected"),
              0);
}

} // namespace
