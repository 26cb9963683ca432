/*
 * Runs the look-ups that turn a patient number into a room class, company class, emergency or ICU
 * flag and charge-rate flag against a seeded test database. The fixture's constructor inserts
 * rooms, companies, admissions and registrations that refer to one another by RoomID and
 * AccountNum, and the tests then compare results for tables of numbers. Whether a number reads as
 * an admission or a registration decides which rows can answer, so the number test has cases of
 * its own. Settings and the connection are reached through core::state(), which a test must set
 * before the call that reads it.
 */
#include "core/PatientClass.h"
#include "core/State.h"
#include "platform/db/Error.h"

#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class DbPatientClass : public DbSessionTest
{
protected:
    DbPatientClass()
    {
        // ER1 has a NULL class and icu2 a lower-case station, so a missing class and the exact
        // station match can both be tested.
        const std::tuple<const char *, QVariant, const char *> rooms[] = {
            {"S301", "C", "3S"}, {"ICU1", "D", "ICU"}, {"PICU1", "C", "PICU"}, {"NUR1", "A", "NUR"},
            {"ER1", QVariant(), "ER"}, {"icu2", "B", "icu"}};
        for (const auto &[room, rateClass, station] : rooms)
            insert("build_file.tbCoRoom", {{"RoomID", room}, {"RoomClassID", rateClass}, {"stationID", station}});
        // C004 differs from C001 by the case of its class letter, which shows that "p" does not
        // count as "P".
        const std::tuple<const char *, const char *, const char *> companies[] = {
            {"C001", "P", ""}, {"C002", "P", "PREMIER"}, {"C003", "C", ""}, {"C004", "p", ""}};
        for (const auto &[id, companyClass, special] : companies)
            insert("build_file.tbCoCompany", {{"CompanyID", id}, {"CompanyClassID", companyClass}, {"SpecialHMO", special}});
        // Room X999 has no row above, and accounts such as 100001 match no company, so the HMO
        // look-ups return empty text for them.
        const std::tuple<const char *, const char *, const char *> admissions[] = {
            {"2400001", "S301", "100001"}, {"2400002", "ICU1", "C001"}, {"2400003", "PICU1", "C002"},
            {"2400004", "NUR1", "C003"},   {"2400005", "ER1", "C004"},  {"2400006", "X999", "100006"},
            {"2400007", "icu2", "100007"}};
        for (const auto &[idNum, room, account] : admissions)
            insert("patient_data.tbPatient", {{"IDNum", idNum}, {"RoomID", room}, {"AccountNum", account}});
        // The NULL rate type and the single "E" kind feed the charge-rate and emergency cases.
        const std::tuple<const char *, const char *, QVariant, const char *> registrations[] = {
            {"24001OP", "100008", "A", "O"}, {"24002OP", "C003", "C", "O"}, {"24003OP", "C002", QVariant(), "O"},
            {"24004ER", "100010", "A", "E"}};
        for (const auto &[idNum, account, rateType, kind] : registrations)
            insert("patient_data.tbOutPatient",
                   {{"IDNum", idNum}, {"AccountNum", account}, {"RateType", rateType}, {"PatientType", kind}});
    }
};

TEST_F(DbPatientClass, RoomClassOfThePatientsRoom)
{
    struct Case
    {
        const char *number;
        bool setting24;
        const char *expected;
    };
    // ICU1 is stored with class D. The setting turns it into G for station "ICU" alone, so PICU1
    // keeps C and icu2 keeps B even with the setting on.
    const Case cases[] = {
        {"2400001", false, "C"}, {" 2400001 ", false, "C"},
        {"2400002", false, "D"}, {"2400002", true, "G"},    // an ICU room, with setting 24 on
        {"2400003", true, "C"},                             // PICU is no ICU station for the class
        {"2400007", true, "B"},                             // the station is compared exactly
        {"2400005", false, ""},                             // an admission whose room has no class
        {"2400006", false, ""},                             // ... or whose room is not on file
        {"2499999", false, ""},                             // an admission number not on file
        {"24001OP", false, "A"},                            // not admitted: class A
        {"", false, "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' setting 24 %2").arg(c.number).arg(c.setting24).toStdString());
        // Assigned for each row because the switch is shared state: otherwise the true of
        // "2400007" would carry over into the "2400005" row.
        core::state().ris.RisSetting24 = c.setting24;
        EXPECT_EQ(ModFunc::GetRoomClass(c.number), c.expected);
    }
}

TEST_F(DbPatientClass, ClassificationLookUps)
{
    struct Case
    {
        const char *number;
        const char *hmoClass;
        const char *specialHMO;
        bool hmoByClass;
        bool er;
        // The ICU look-up answers with the text "True" or "False", not a bool, so callers have to
        // compare strings.
        const char *icu;
    };
    // The padded " 2400003 " still finds class P and PREMIER, yet its ICU answer is "False" while
    // the unpadded number gives "True": the ICU look-up does not trim.
    const Case cases[] = {
        {"2400001", "", "", false, false, "False"},       // a personal account, a ward room
        {"2400002", "P", "", true, false, "True"},        // an HMO in the ICU
        {" 2400003 ", "P", "PREMIER", true, false, "False"},
        {"2400003", "P", "PREMIER", true, false, "True"}, // PICU is an ICU station
        {"2400004", "C", "", false, false, "True"},       // a company account; the nursery
        {"2400005", "p", "", false, false, "False"},      // only "P" is an HMO by class
        {"2400007", "", "", false, false, "False"},       // station "icu" is not ICU
        {"24002OP", "C", "", false, false, "False"},
        {"24003OP", "P", "PREMIER", true, false, "False"},
        {"24004ER", "", "", false, true, "False"},
        {"2499999", "", "", false, false, "False"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(StoredProcs::CheckIfHMO(c.number), c.hmoClass);
        EXPECT_EQ(StoredProcs::CheckIfSpecialHMO(c.number), c.specialHMO);
        EXPECT_EQ(StoredProcs::IsHMOByClass(c.number), c.hmoByClass);
        EXPECT_EQ(StoredProcs::IsERPatient(c.number), c.er);
        EXPECT_EQ(StoredProcs::IsICUPatient(c.number), c.icu);
    }
}

// Rate type "A" is the one case here that gives false. A NULL type and an unregistered number both
// count as charge-rate patients.
TEST_F(DbPatientClass, ChargeRatesForAnyRateTypeButCash)
{
    EXPECT_FALSE(ModFunc::IsChargeRatePatient("24001OP"));
    EXPECT_TRUE(ModFunc::IsChargeRatePatient("24002OP"));
    EXPECT_TRUE(ModFunc::IsChargeRatePatient("24003OP"));   // NULL rate type
    EXPECT_TRUE(ModFunc::IsChargeRatePatient("24999OP"));   // no registration
}

TEST_F(DbPatientClass, AFailedHMOLookUpIsReportedAndCountsAsNotHMO)
{
    // A null connection makes the query fail. "2400002" would give "P" on a working one, so the
    // empty result below comes from the failure path.
    core::state().session.CurrentUser.SQLConnection = nullptr;
    // Has to be announced before the call, since the look-up shows its message while it runs.
    frame().messages.expect("Check_IfHMO ");
    EXPECT_EQ(StoredProcs::CheckIfHMO("2400002"), "");
    const ui::Message &shown = frame().messages.shown().at(0);
    EXPECT_EQ(shown.text, "Check_IfHMO " + db::Error::unreachableText());
    EXPECT_EQ(shown.style, ui::Ok);
    EXPECT_EQ(shown.title, "Radiology");
}

// Needs no database, hence the plain TEST. "inf" is among the cases because a floating-point parse
// would accept it as a number, and blanks alone must not pass as an admission either.
TEST(PatientNumber, AnAdmissionNumberIsNumericAsAWhole)
{
    const std::pair<const char *, bool> cases[] = {{"2400001", true}, {" 2400001 ", true}, {"24001OP", false},
                                                   {"24004ER", false}, {"", false},        {"  ", false},
                                                   {"inf", false}};
    for (const auto &[number, admission] : cases)
        EXPECT_EQ(core::isAdmissionNumber(number), admission) << number;
}

} // namespace
