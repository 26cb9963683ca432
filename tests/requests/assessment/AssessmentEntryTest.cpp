/*
 * Pins the rules an assessment applies around its entry window: which box's text is searched and
 * under which field, how a found doctor is titled, which check refuses a save first, and how a
 * patient's stored e-mail addresses are read back. The first two tests pass literal values to
 * plain functions and need no database. The other two run on the session database of
 * DbAssessmentChecks, where D1 is the doctor put on file.
 */
#include "requests/assessment/AssessmentEntry.h"
#include "requests/shared/DoctorPanel.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "platform/components/clsCodeSearch.h"

#include <gtest/gtest.h>

using assessment::PatientType;

namespace {

TEST(AssessmentSearchKey, TheValueAndFieldFollowTheTypeTheBoxesAndTheText)
{
    // In these rows field 2 goes with a number and field 3 with a name. Digits in the surname box
    // are enough for 2, even beside a letter as in T0001 or 1234B, and empty text still yields 3.
    struct Case { PatientType type; const char *hospNum; const char *idNum; const char *surname; const char *value; int field; };
    const Case cases[] = {
        {PatientType::WalkIn, "100601", "", "CASTILLO", "100601", 2},    // a walk-in's hospital number first
        {PatientType::Outpatient, "100601", "", "CASTILLO", "CASTILLO", 3},
        {PatientType::Outpatient, "", "24601OP", "NAVARRO", "24601OP", 2},
        {PatientType::Outpatient, "", "CASH", "NAVARRO", "NAVARRO", 3},   // "CASH" is never a number
        {PatientType::Outpatient, "", "7", "NAVARRO", "NAVARRO", 3},      // nor one character
        {PatientType::Outpatient, "", "", "DELA CRUZ", "DELA CRUZ", 3},
        {PatientType::Outpatient, "", "", "12345", "12345", 2},
        {PatientType::Inpatient, "", "", "T0001", "T0001", 2},
        {PatientType::Inpatient, "", "", "1234B", "1234B", 2},
        {PatientType::Inpatient, "", "", "", "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(int(c.type)).arg(c.hospNum, c.idNum, c.surname).toStdString());
        const assessment::SearchKey key = assessment::searchKey(c.type, c.hospNum, c.idNum, c.surname);
        EXPECT_EQ(key.value, c.value);
        EXPECT_EQ(key.field, c.field);
    }
}

// The comma has no space after it and the middle name is written in full.
TEST(AssessmentDoctor, AFoundDoctorReadsAsTheAssessmentWritesHim)
{
    Searchlet::DoctorRecord doctor;
    doctor.LastName = "GARCIA";
    doctor.FirstName = "ANTONIO";
    doctor.MiddleName = "LIM";
    EXPECT_EQ(titledDoctorName(doctor), "DR. GARCIA,ANTONIO LIM");
}

class DbAssessmentChecks : public DbSessionTest
{
protected:
    DbAssessmentChecks() { rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA"}); }
};

TEST_F(DbAssessmentChecks, TheChecksBeforeASaveStopAtTheFirstThatFails)
{
    // A null message means the save may go on. Doctor code 0 needs no record on file but does need
    // a name that is not blank, while the unknown D9 is refused although a name stands beside it.
    struct Case { bool enforce; const char *reason; const char *doctorID; const char *doctor; const char *message; assessment::Focus focus; };
    const Case cases[] = {
        {true, "  ", "D1", "DR. GARCIA", "No chief complaint or purpose of request is indicated.", assessment::Focus::Reason},
        {false, "", "D1", "DR. GARCIA", nullptr, assessment::Focus::None},
        {false, "", "D9", "DR. NOBODY", "Please enter patient's requesting doctor", assessment::Focus::None},
        {false, "", "", "", "Please enter patient's requesting doctor", assessment::Focus::None},
        {false, "", "0", " ", "Pls verify the doctor name.", assessment::Focus::Doctor},
        {false, "", "0", "DR. OUTSIDE", nullptr, assessment::Focus::None},
        {false, "", "D1", "", "Pls verify the doctor name.", assessment::Focus::Doctor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' %2 '%3'").arg(c.reason, c.doctorID, c.doctor).toStdString());
        const auto refusal = assessment::checkBeforeSave(c.enforce, c.reason, c.doctorID, c.doctor);
        // Must be an ASSERT: a missing refusal would otherwise be dereferenced below.
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (!refusal)
            continue;
        EXPECT_TRUE(refusal->prompt.text.startsWith(c.message));
        EXPECT_EQ(refusal->focus, c.focus);
    }
}

// Index 2 is inserted before index 0, so reading in insertion order would fail. The unused index 1
// leaves no empty entry in the list, and H2's address shows that the patient is filtered on.
TEST_F(DbAssessmentChecks, StoredAddressesComeInTheOrderOfTheirBoxes)
{
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", "third@x.com"}, {"AddressIndex", 2}});
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", "first@x.com"}, {"AddressIndex", 0}});
    insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H2"}, {"EmailAddress", "other@x.com"}, {"AddressIndex", 0}});
    EXPECT_EQ(assessment::storedEmailAddresses(db(), "H1"), QStringList({"first@x.com", "third@x.com"}));
    EXPECT_TRUE(assessment::storedEmailAddresses(db(), "H3").isEmpty());
}

} // namespace
