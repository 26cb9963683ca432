/*
 * Seeds ward, log book, exam master and radiology request rows, then checks what the ModFunc
 * request functions answer and ask. The two confirm functions return true when the user's reply
 * drops the item, and false without a message when nothing matches, so their tests first prove
 * silence and then queue a reply with expect() before the call. The clearance tests combine
 * settings, patient flags and master rows. The pending request test builds a database of its own.
 */
#include "core/RequestChecks.h"
#include "core/State.h"

#include "database/Database.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class DbRequestChecks : public DbSessionTest
{
protected:
    // Rows written here share request number NR1, so lookups tell them apart by patient, item and
    // revenue code.
    void wardLine(const char *idNum, const char *item, const char *revenue, const QVariant &status, const QVariant &amount,
                  const QDateTime &requested, const QVariant &processed = {})
    {
        insert("station.tbNurseCommunicationFile",
               {{"RequestNum", "NR1"}, {"IDNum", idNum}, {"ItemID", item}, {"RevenueID", revenue}, {"RecordStatus", status},
                {"Amount", amount}, {"RequestDate", requested}, {"ProcessDate", processed}});
    }
    const QDateTime now = TestDatabase::FixedNow;   // 2/3/2024 10:15:30 AM
};

TEST_F(DbRequestChecks, AnItemOnAnOpenWardRequestIsDroppedOnlyOnCancel)
{
    wardLine("2400001", "PH001", "PH", "", pesos(10), now.addSecs(-3600));
    wardLine("2400001", "PH002", "PH", "X", pesos(10), now.addSecs(-3600));   // already taken up: not open
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyRequested("2400001", "PH002", "PH"));
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyRequested("2400002", "PH001", "PH"));
    EXPECT_TRUE(frame().messages.shown().empty());

    // Ok goes on and gives false, Cancel drops the item and gives true. The blanks around the
    // three arguments must not stop them from matching.
    for (const auto &[answer, dropped] : {std::pair{ui::Answer::Ok, false}, std::pair{ui::Answer::Cancel, true}}) {
        frame().messages.expect("already requested", answer);
        EXPECT_EQ(ModFunc::ConfirmIfAlreadyRequested(" 2400001 ", "PH001 ", " PH"), dropped);
    }
    // Entry 0 is the question from the Ok round. The line was requested 3600 seconds before
    // 10:15:30, hence 9:15:30 AM; the blanks at both ends are compared too.
    const ui::Message &asked = frame().messages.shown().at(0);
    EXPECT_EQ(asked.text, " The Item is already requested at 2/3/2024 9:15:30 AM. Do you want to proceed? ");
    EXPECT_EQ(asked.style, ui::OkCancel | ui::NoIcon);
    EXPECT_EQ(asked.title, "Message ");
}

// The department's own medicine and supply requests wait in the log book until taken up; one
// still open is asked about, whatever its age, and the newer of the two books' lines is named.
TEST_F(DbRequestChecks, AnOpenLogBookMedicineOrSupplyCountsAsRequested)
{
    const auto logLine = [this](const char *item, const char *revenue, const QVariant &status, const QDateTime &when) {
        insert("station.tbNurseLogbook", {{"IDNum", "T0001"}, {"ItemID", item}, {"RevenueID", revenue},
                                          {"RecordStatus", status}, {"RequestDate", when}});
    };
    logLine("50001", "PH", QVariant(), now.addDays(-3));
    logLine("50002", "PH", "X", now.addSecs(-60));          // taken up
    logLine("50003", "XR", QVariant(), now.addSecs(-60));   // an exam line of the book, not a ward item
    // A second open line for the same item, in the ward file and two days older than the log
    // book's. With both present the question must name the later date.
    wardLine("T0001", "50001", "PH", "", pesos(3), now.addDays(-5));
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyRequested("T0001", "50002", "PH"));
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyRequested("T0001", "50003", "XR"));
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyRequested("T0001", "50001", "CS"));
    EXPECT_TRUE(frame().messages.shown().empty());
    // Three days before 2/3/2024 is 1/31/2024, the log book line's date; the ward line's would
    // read 1/29/2024.
    frame().messages.expect("already requested at 1/31/2024 10:15:30 AM", ui::Answer::Cancel);
    EXPECT_TRUE(ModFunc::ConfirmIfAlreadyRequested("T0001", "50001", "PH"));
}

TEST_F(DbRequestChecks, AnItemProcessedTodayIsDroppedOnlyOnNo)
{
    // Requested yesterday but processed 60 seconds before the fixed time: ProcessDate decides, not
    // RequestDate.
    wardLine("2400001", "CS001", "CS", "X", pesos(10), now.addDays(-1), now.addSecs(-60));
    wardLine("2400001", "CS002", "CS", "X", pesos(10), now.addDays(-2), now.addDays(-1));   // yesterday
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyPosted("2400001", "CS002", "CS"));
    EXPECT_FALSE(ModFunc::ConfirmIfAlreadyPosted("2400001", "CS001", "PH"));
    EXPECT_TRUE(frame().messages.shown().empty());

    // Yes repeats the request and gives false, No drops it and gives true. The item code carries a
    // leading blank that has to be ignored.
    for (const auto &[answer, dropped] : {std::pair{ui::Answer::Yes, false}, std::pair{ui::Answer::No, true}}) {
        frame().messages.expect("PROCCESSED TODAY", answer);
        EXPECT_EQ(ModFunc::ConfirmIfAlreadyPosted("2400001", " CS001", "CS"), dropped);
    }
    const ui::Message &asked = frame().messages.shown().at(0);
    EXPECT_EQ(asked.text, "This Request has been PROCCESSED TODAY AT 2/3/2024 10:14:30 AM! Do you wish to REPEAT it ?");
    EXPECT_EQ(asked.style, ui::YesNo | ui::Critical);
    EXPECT_EQ(asked.title, "Message ");
}

TEST_F(DbRequestChecks, NurseRequestAmountOfTheOpenLine)
{
    wardLine("2400001", "XR001", "XR", "", pesos(450.25), now);
    // An open line without an amount. It gives the same default Money as having no open line, so a
    // caller cannot tell the two apart from the result.
    wardLine("2400001", "XR002", "XR", "", QVariant(), now);
    wardLine("2400001", "XR003", "XR", "X", pesos(700), now);
    EXPECT_EQ(ModFunc::GetNurseRequestAmount(" 2400001", "XR001 ", " XR "), Money::fromDouble(450.25));
    EXPECT_EQ(ModFunc::GetNurseRequestAmount("2400001", "XR002", "XR"), Money());
    EXPECT_EQ(ModFunc::GetNurseRequestAmount("2400001", "XR003", "XR"), Money());
    EXPECT_EQ(ModFunc::GetNurseRequestAmount("2400001", "XR001", "CT"), Money());
}

class DbExamClearance : public DbSessionTest
{
protected:
    // Sets the department to revenue XR and type 2 with the clearance check on, for the tests that
    // use DepartmentContext::current(). Patient 2400004 has OkeyXRay 0 and OkeyCT NULL, so that
    // patient's clearance depends on the section type.
    DbExamClearance()
    {
        core::State &s = core::state();
        s.ris.RisExamClearanceCheck = "1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        insert("patient_data.tbPatient", {{"IDNum", "2400001"}});                      // cleared: no flags row
        insert("patient_data.tbPatient", {{"IDNum", "2400004"}});
        insert("patient_data.tbPatient2", {{"IDNum", "2400004"}, {"OkeyXRay", 0}, {"OkeyCT", QVariant()}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"Unrestricted", "1"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR002"}, {"Unrestricted", "0"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR003"}, {"Unrestricted", QVariant()}});
        insert("build_file.tbCoCTExam", {{"CTExamID", "CT001"}, {"Unrestricted", "0"}});
        insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "RI"}, {"OtherRevenueID", "RI001"}, {"Unrestricted", "1"}});
        insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "RI"}, {"OtherRevenueID", "RI002"}, {"Unrestricted", "0"}});
        insert("inventory.tbInvMaster", {{"ItemID", "SUP002"}, {"Unrestricted", "1"}});
        insert("inventory.tbInvMaster", {{"ItemID", "SUP003"}, {"Unrestricted", "0"}});
        // SUP002 is stocked at both locations and SUP003 at 117 alone, so the cases below can show
        // which location CX and CY each look in.
        insert("inventory.tbInvent", {{"LocationID", "117"}, {"ItemID", "SUP002"}});
        insert("inventory.tbInvent", {{"LocationID", "117"}, {"ItemID", "SUP003"}});
        insert("inventory.tbInvent", {{"LocationID", "22"}, {"ItemID", "SUP002"}});
    }
};

TEST_F(DbExamClearance, AnExamIsAllowedWhenClearedOrUnrestricted)
{
    struct Case
    {
        const char *gtype;
        const char *revenue;
        const char *exam;
        const char *idNum;
        bool allowed;
    };
    // Two things decide an answer: the patient's flag and the exam's row in its master. For type 2
    // with CT001 and 2400004, OkeyXRay is 0, so the exam's Unrestricted flag is consulted, and its
    // 0 gives false. With type 1 the flag read is OkeyCT, whose NULL counts as cleared. Being
    // cleared does not help an exam its master lacks, as XR999 shows. Type 02 is not taken for
    // type 2, so it counts as cleared.
    const Case cases[] = {
        {"2", "XR", "XR002", "2400001", true},    // no clearance row: cleared
        {"2", "XR", "XR002", "2499999", true},    // no admission row: cleared
        {"2", "XR", "XR001", "2400004", true},    // not cleared, but unrestricted
        {"2", "XR", "XR002", "2400004", false},
        {"2", "XR", "XR003", "2400004", false},   // a NULL flag is no "1"
        {"1", "CT", "CT001", "2400004", true},    // the CT flag is NULL: cleared
        {"2", "CT", "CT001", "2400004", false},   // the flag follows the department's type, not the exam's
        {"9", "XR", "XR002", "2400004", true},    // a type outside 1 to 7 counts as cleared
        {"02", "XR", "XR002", "2400004", true},
        {"2", "XR", "XR999", "2400001", false},   // not in the master
        {"2", "xr", "XR001", "2400001", false},   // "xr" is another revenue's master
        {"2", "MD", "MD001", "2400004", true},    // not found, but MD
        {"2", "RI", "RI001", "2400004", true},
        {"2", "RI", "RI002", "2400004", false},
        {"2", "CX", "SUP002", "2400004", true},   // supplies: the stock of location 117
        {"2", "CX", "SUP003", "2400004", false},
        {"2", "CY", "SUP003", "2400004", false},  // location 22 has no such item
        {"2", "CY", "SUP002", "2400004", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1, %2 %3 for %4").arg(c.gtype, c.revenue, c.exam, c.idNum).toStdString());
        // The context is built by hand so the section type can vary by row without touching the
        // session state; its revenue code stays XR throughout.
        const core::DepartmentContext xray{.revenueId = "XR", .sectionType = c.gtype, .examClearanceCheck = true};
        QString revenue = c.revenue;
        EXPECT_EQ(ModFunc::IsExamAllowedForPatient(xray, revenue, c.exam, c.idNum), c.allowed);
        // The revenue argument is passed by reference and may be written, so a code that was given
        // must come back unchanged, xr included.
        EXPECT_EQ(revenue, c.revenue);
    }
}

TEST_F(DbExamClearance, AnEmptyRevenueCodeBecomesTheDepartments)
{
    // An empty code is filled in from CurrentRevenueID, here XR. XR002 is restricted and 2400004
    // is not cleared for type 2, hence false.
    QString revenue;
    EXPECT_FALSE(ModFunc::IsExamAllowedForPatient(core::DepartmentContext::current(), revenue, "XR002", "2400004"));
    EXPECT_EQ(revenue, "XR");
}

TEST_F(DbExamClearance, WithTheSettingOffNothingIsAskedAndTheAnswerIsFalse)
{
    core::state().session.CurrentUser.SQLConnection = nullptr;   // a statement would fail
    for (const char *setting : {"0", "", "off", " 0 "}) {
        core::state().ris.RisExamClearanceCheck = setting;
        QString revenue = "XR";
        // With the check on, this cleared patient and unrestricted exam would be allowed, so the
        // false comes from the setting.
        EXPECT_FALSE(ModFunc::IsExamAllowedForPatient(core::DepartmentContext::current(), revenue, "XR001", "2400001"))
            << setting;
    }
}

TEST(DbPendingRequests, PendingMeansNoResultYetAndNotCancelled)
{
    TestDatabase database(database::catalog());
    db::Connection &c = database.db();
    core::state().session.CurrentUser.SQLConnection = &c;
    const auto add = [&](const QString &table, const demo::Row &row) { demo::insertRow(c, table, row); };
    add("radiology.tbRadiologyRevenues", {{"RevenueID", "XR"}, {"RequestTableName", "tbXRRequest"}});
    // P4 and C1 share one request table, so the lookup must also filter on RevenueID: the row of
    // patient 2400006 is pending for P4 and not for C1.
    add("radiology.tbRadiologyRevenues", {{"RevenueID", "P4"}, {"RequestTableName", "tbRequestMaster"}});
    add("radiology.tbRadiologyRevenues", {{"RevenueID", "C1"}, {"RequestTableName", "tbRequestMaster"}});
    add("radiology.tbRadiologyRevenues", {{"RevenueID", "R1"}, {"RequestTableName", QVariant()}});
    // Patient, Status and swfin. Status X or NULL with an empty or NULL swfin is pending; V and Y
    // are not, and X with swfin C is cancelled.
    const std::tuple<const char *, QVariant, QVariant> xr[] = {
        {"2400001", "X", QVariant()}, {"2400002", QVariant(), ""}, {"2400003", "V", ""}, {"2400004", "Y", ""},
        {"2400005", "X", "C"}};
    for (const auto &[idNum, status, swfin] : xr)
        add("radiology.tbXRRequest", {{"RequestNum", "R1"}, {"RevenueID", "XR"}, {"IDNum", idNum}, {"Status", status}, {"swfin", swfin}});
    add("radiology.tbRequestMaster", {{"RequestNum", "R2"}, {"IDNum", "2400006"}, {"RevenueID", "P4"}, {"Status", "X"}});

    struct Case
    {
        const char *revenue;
        const char *patient;
        bool pending;
    };
    const Case cases[] = {
        {"XR", "2400001", true},  {"XR", "2400002", true},   {"XR", "2400003", false}, {"XR", "2400004", false},
        {"XR", "2400005", false}, {"XR", "2499999", false},  {"P4", "2400006", true},  {"C1", "2400006", false},
        {"R1", "2400001", false}, {"US", "2400001", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.revenue, k.patient).toStdString());
        EXPECT_EQ(ModFunc::HasPendingRequest({.revenueId = k.revenue}, k.patient), k.pending);
    }
}

} // namespace
