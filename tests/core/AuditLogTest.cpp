/*
 * Checks whom an audit record names, how its action text reads, and that it is stored together
 * with the save it belongs to. The first two tests work without database rows: they set
 * core::state() or call the text builders and compare strings. The fixture's tests write through
 * audit::write() and read build_file.tbLogUserUpdate back, where the surrounding transaction
 * decides whether the record stays.
 */
#include "core/AuditLog.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(AuditLog, NamesTheActingUserByTheWindowsRule)
{
    struct Case
    {
        const char *name;
        bool loginPerSave;
        // Kept as a function so that it runs after the loop has filled the state; an Actor stored
        // in the table would be built before that.
        std::function<audit::Actor()> actor;
        const char *employee;
        const char *department;
    };
    // With the log-in per save switched on, acting() turns from USER1 to ADMIN9 but loggedIn()
    // stays USER1. The report window and the preview name the employee passed to them, whatever
    // the session holds.
    const Case cases[] = {
        {"a save, no administrator log-in asked", false, [] { return audit::acting(); }, "USER1", "XRAY"},
        {"a save approved by the administrator", true, [] { return audit::acting(); }, "ADMIN9", "XRAY"},
        {"a reprint names the logged-in user", true, [] { return audit::loggedIn(); }, "USER1", "XRAY"},
        {"the report window's own user and form", true, [] { return audit::reportWindow("REP7", "CTSCAN"); },
         "REP7", "CTSCAN"},
        {"the preview's typed user, trimmed", true, [] { return audit::preview("  TYPED3 "); }, "TYPED3",
         "Result Print"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The state is shared by the whole program, so each pass sets all four values again and
        // depends on no earlier case.
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "USER1";
        s.session.AdminEmployeeCode = "ADMIN9";
        s.department.CurrentDepartmentForm = "XRAY";
        s.setup.SetupLoginID = c.loginPerSave;
        const audit::Actor actor = c.actor();
        EXPECT_EQ(actor.employee, c.employee);
        EXPECT_EQ(actor.department, c.department);
    }
}

// The texts are compared character for character, so tidying a builder's spacing or spelling fails
// here. Leaving out the last argument of releasedVerifiedResult() drops the whole " ;IDNUM:" part,
// not just its value.
TEST(AuditLog, ActionTextsReadAsTheDepartmentsAuditReportExpects)
{
    // The irregular ones: keys run on without a separator, the blank before ";IDNUM:", mixed
    // case, trailing blanks.
    const std::pair<QString, const char *> cases[] = {
        {audit::saveOpdRequest("H1", "V2"), "SAVE OPD REQUEST; HOSPNUM:H1; IDNUM:V2"},
        {audit::cancelIpdRequest("A3", "CS4"), "CANCEL IPD REQUEST; IDNUM:A3CSNO.:CS4"},
        {audit::cancelResult("R5"), "CANCEL RESULT (R5)"},
        {audit::saveAndPrintEditedResultWithAccession("T6", "H1", "A3"),
         "SAVE/PRINT EDITED RESULT{ACCNO:T6}; HOSPNUM:H1 ;IDNUM:A3"},
        {audit::saveResultAsDraft("H1", "A3"), "Click Save as Draft for patientH1 ;IDNUM:A3"},
        {audit::releasedVerifiedResult("R5", "H1", "A3"), "RELEASED VERIFIED RESULT{R5}; HOSPNUM:H1 ;IDNUM:A3"},
        {audit::releasedVerifiedResult("R5", "H1"), "RELEASED VERIFIED RESULT{R5}; HOSPNUM:H1"},
        {audit::changeDoctorTitle("D7", "DR.", "MD", "JR", "SR"),
         "Change Doctor`s Title D7 From DR. To MD And Doctors Extension Name From JR to SR "},
        {audit::addReference({"TSH", "0.4", "4.0"}), "Add Refference; +TSH 0.4 4.0 "},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text, QString::fromUtf8(expected));
}

class DbAuditLog : public DbTest
{
protected:
    // COUNT(*) gives one row even for an empty table, so row 0 can be read without a check.
    int records() { return int(db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate").integer(0, "n")); }
};

TEST_F(DbAuditLog, TheRecordStandsOrFallsWithItsSave)
{
    {
        db::Transaction save(db());
        audit::write(db(), {"USER1", "XRAY"}, audit::saveInPatientRequest("H1", "A3"));
        // The save fails after its audit record: leaving the scope rolls both back.
    }
    EXPECT_EQ(records(), 0);

    {
        db::Transaction save(db());
        audit::write(db(), {"USER1", "XRAY"}, audit::saveInPatientRequest("H1", "A3"));
        save.commit();
    }
    const db::Recordset rs = db().query("SELECT * FROM build_file.tbLogUserUpdate");
    // Two records were written but one is left: the first went with its rollback.
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "EmployeeID"), "USER1");
    EXPECT_EQ(rs.text(0, "DepartmentCode"), "XRAY");
    EXPECT_EQ(rs.text(0, "Action"), "SAVE IN-PATIENT REQUEST; HOSPNUM:H1; IDNUM:A3");
    // The caller passes no time, and the stored one must equal the test database's fixed time
    // exactly.
    EXPECT_EQ(rs.dateTime(0, "LogDate"), TestDatabase::FixedNow);
}

TEST_F(DbAuditLog, ValuesWithApostrophesAreStoredAsTyped)
{
    // A single quote would end an SQL text literal, so these names show that the action reaches
    // the table as a value.
    audit::write(db(), {"USER1", "XRAY"}, audit::changeRequestingDoctor("R5", "O'HARA", "D'SOUZA"));
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "Change Requesting Doctor R5 From O'HARA To D'SOUZA");
}

} // namespace
