/*
 * Runs the account look-ups and the already-charged warning against a session database. The
 * fixture's constructor puts in one company, one admission and one out-patient registration before
 * each test, and charge() adds charge rows where a test needs them. The look-ups answer by return
 * value, while the warning can be seen only in the messages that the test frame collects.
 */
#include "core/AccountLookups.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class DbAccountLookups : public DbSessionTest
{
protected:
    DbAccountLookups()
    {
        // The admission's account number equals this CompanyID; that match is what gives 2400001 a
        // company name.
        insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "METRO LOGISTICS INC."}});
        rows::addAdmission(db(), {.accountNum = "C1"});
        // A personal account carries the patient's own hospital number.
        rows::addOutPatient(db(), {.hospNum = "H2", .accountNum = "H2"});
    }

    // The IDNum is fixed at 2400001, so a check on 24001OP finds none of these rows.
    void charge(const char *item, const char *revenue, double amount, const QDateTime &when)
    {
        insert("billing.tbPatientCharges", {{"IDNum", "2400001"}, {"RevenueID", revenue}, {"ItemID", item},
                                            {"Amount", amount}, {"DateCharge", when}});
    }
};

TEST_F(DbAccountLookups, AccountOfAnAdmissionOrARegistration)
{
    struct Case { const char *idNum; const char *display; const char *number; const char *company; };
    // H2 has no company row, so its display keeps the separator with nothing after it, while an
    // unknown number gives a wholly empty text.
    const Case cases[] = {
        {"2400001", "C1 - METRO LOGISTICS INC.", "C1", "METRO LOGISTICS INC."},
        {"24001OP", "H2 - ", "H2", ""},
        {"2499999", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        EXPECT_EQ(StoredProcs::GetAccountDisplay(c.idNum), c.display);
        EXPECT_EQ(StoredProcs::GetAccountNumber(c.idNum), c.number);
        EXPECT_EQ(StoredProcs::GetAccountCompany(c.idNum), c.company);
    }
}

TEST_F(DbAccountLookups, WarnsOfAnItemThatStandsCharged)
{
    charge("XR001", "XR", 450, QDateTime(QDate(2024, 2, 2), QTime(14, 5, 9)));
    // The time is expected on a 12-hour clock without leading zeros: 14:05:09 on 2 February reads
    // 2/2/2024 2:05:09 PM.
    frame().messages.expect("Patient was already charged with (XR001) CHEST PA at 2/2/2024 2:05:09 PM");
    StoredProcs::WarnIfAlreadyCharged("2400001", "XR", "XR001", "CHEST PA");
    ASSERT_EQ(frame().messages.shown().size(), 1u);
    EXPECT_EQ(frame().messages.shown()[0].title, "WARNING!");
    EXPECT_EQ(frame().messages.shown()[0].icon(), ui::Information);
}

TEST_F(DbAccountLookups, NoWarningForAnItemNotChargedOrChargedAndCancelled)
{
    const QDateTime yesterday(QDate(2024, 2, 2), QTime(9, 0));
    // The two XR002 rows add up to 300 - 300 = 0 and XR003 stands at 0, so neither leaves an
    // amount charged.
    charge("XR002", "XR", 300, yesterday);
    charge("XR002", "XR", -300, yesterday.addSecs(600));
    charge("XR003", "XR", 0, yesterday);
    charge("CT001", "CT", 5000, yesterday);

    StoredProcs::WarnIfAlreadyCharged("2400001", "XR", "XR002", "LUMBAR");
    StoredProcs::WarnIfAlreadyCharged("2400001", "XR", "XR003", "REPEAT FILM");
    StoredProcs::WarnIfAlreadyCharged("2400001", "XR", "CT001", "CT HEAD");   // charged in another department
    StoredProcs::WarnIfAlreadyCharged("24001OP", "CT", "CT001", "CT HEAD");
    EXPECT_TRUE(frame().messages.shown().empty());
}

} // namespace
