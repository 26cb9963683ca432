/*
 * Checks look-ups that start from a patient, hospital or status number and return a doctor, class,
 * civil status, file number or a warning about unpaid accounts. The fixture seeds admissions and
 * one registration, and the tests add the rows they need. File numbers also depend on the current
 * department in core::state(), so it is set before the search. The balance look-up returns nothing
 * and is judged by the message it shows. A second fixture swaps in another procedure catalog to
 * feed that look-up a row without an amount.
 */
#include "core/PatientLookups.h"
#include "core/State.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class DbPatientLookups : public DbSessionTest
{
protected:
    DbPatientLookups()
    {
        // Fields left out take the helper's defaults. The tests address this row as 2400001 and
        // the registration below as 24001OP.
        rows::addAdmission(db(), {.patientClass = "P", .attendingDoctor = "D1"});
        rows::addAdmission(db(), {.idNum = "2400002", .hospNum = "H2", .patientClass = "S"});
        // A number ending in a letter is never looked for among the admissions.
        rows::addAdmission(db(), {.idNum = "9000X", .hospNum = "H3", .attendingDoctor = "D9"});
        // Shares hospital number H2 with admission 2400002, so both numbers lead to the same
        // patient's balances.
        rows::addOutPatient(db(), {.hospNum = "H2", .doctor = "D2", .patientClass = "S"});
    }
};

TEST_F(DbPatientLookups, AttendingDoctorAndClassComeFromAdmissionOrRegistrationByTheNumber)
{
    struct Case { const char *number; const char *doctor; const char *patientClass; };
    const Case cases[] = {
        {"2400001", "D1", "P"},
        {"24001OP", "D2", "S"},
        {"2400002", "", "S"},        // no attending doctor on file
        {"9000X", "", ""},           // a letter at the end: registrations only
        {"2499999", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ModFunc::GetAttendingDoctorID(c.number), c.doctor);
        EXPECT_EQ(ModFunc::GetPatientClass(c.number), c.patientClass);
    }
    EXPECT_EQ(ModFunc::GetPatientClass(" 2400001 "), "P");
}

TEST_F(DbPatientLookups, CivilStatusNotOnFileIsUnknown)
{
    // One status is enough: "7" and the empty id have no row and must both fall back to "Unknown"
    // rather than to empty text.
    insert("build_file.tbCoCivilStatus", {{"civilStatusId", "2"}, {"civilStatus", "Married"}});
    EXPECT_EQ(ModFunc::GetCivilStatusName("2"), "Married");
    EXPECT_EQ(ModFunc::GetCivilStatusName("7"), "Unknown");
    EXPECT_EQ(ModFunc::GetCivilStatusName(""), "Unknown");
}

TEST_F(DbPatientLookups, FileNumberIsThePatientsLatestInTheCurrentDepartment)
{
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-1"}, {"HospNum", "H1"}});
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-7"}, {"HospNum", "H1"}});
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "C-3"}, {"HospNum", "H2"}});

    // SearchFileNumber takes no department argument and reads this field, so H2, filed under CT
    // only, is not found until the field changes to "CT".
    core::state().department.CurrentRevenueID = "XR";
    EXPECT_EQ(ModFunc::SearchFileNumber("H1"), "X-7");
    EXPECT_EQ(ModFunc::SearchFileNumber("H2"), "");
    core::state().department.CurrentRevenueID = "CT";
    EXPECT_EQ(ModFunc::SearchFileNumber("H2"), "C-3");
}

TEST_F(DbPatientLookups, OldBalanceOfThePatientsOtherAccountsIsShown)
{
    // The three H2 balances add up to the amount in the message: 1000.25 + 250 + 0 = 1250.25.
    insert("patient_data.tbAccountBalance", {{"IDNum", "23001OP"}, {"HospNum", "H2"}, {"Balance", 1000.25}});
    insert("patient_data.tbAccountBalance", {{"IDNum", "2300077"}, {"HospNum", "H2"}, {"Balance", 250}});
    insert("patient_data.tbAccountBalance", {{"IDNum", "2300088"}, {"HospNum", "H2"}, {"Balance", 0}});
    // The account being charged now does not count as an old one.
    insert("patient_data.tbAccountBalance", {{"IDNum", "2400001"}, {"HospNum", "H1"}, {"Balance", 500}});

    // An admission number, a registration number and the hospital number itself must all resolve
    // to H2 and give the same total.
    for (const char *number : {"2400002", "24001OP", "H2"}) {
        SCOPED_TRACE(number);
        frame().messages.expect("The patient has unpaid bill of 1250.25");
        ModFunc::ShowOldAccountBalance(number);
        // Verified inside the loop so that a number that shows no message fails under its own
        // trace.
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().back().title, "Message");
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    }
    // H1's one balance, 500, belongs to this very account, so nothing is left to report.
    ModFunc::ShowOldAccountBalance("2400001");   // no message expected
}

// Stands in for an old-accounts procedure that reports a row without an amount.
const db::Catalog &catalogWithAmountlessOldAccounts()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid for each test's session.
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        // Goes in ahead of registerAll, so it takes effect only if that call leaves an existing
        // procedure of this name alone.
        c.procedure("patient_data.sp_Adm_ComputePatientsOldAccounts",
                    [](db::Connection &, const db::Arguments &) { return db::Recordset({"Amount"}, {{QVariant()}}); });
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

// A separate fixture is needed because the catalog is handed to the base class at construction.
class DbOldAccountWithoutAmount : public DbSessionTest
{
protected:
    DbOldAccountWithoutAmount() : DbSessionTest(catalogWithAmountlessOldAccounts()) {}
};

TEST_F(DbOldAccountWithoutAmount, IsShownAsZero)
{
    frame().messages.expect("The patient has unpaid bill of 0");
    ModFunc::ShowOldAccountBalance("2400001");
    // The whole text is compared so that a differently formatted zero, such as "0.00", would fail.
    // A returned row is enough to raise the message, even with a NULL amount.
    EXPECT_EQ(frame().messages.shown().back().text, "The patient has unpaid bill of 0");
}

} // namespace
