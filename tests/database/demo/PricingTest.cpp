/*
 * Checks the demo hospital's pricing data through the program's own lookups instead of comparing
 * stored rows alone. One test classifies known patients by their number. The other walks the price
 * list and asks for each exam's rates. That walk depends on shared state: the current department
 * in core::state() has to be set before a department context is taken for the row.
 */
#include "core/PatientClass.h"
#include "core/Rates.h"
#include "core/State.h"
#include "core/clsLoadExam.h"
#include "database/Database.h"

#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbDemoPricing : public DbSessionTest
{
protected:
    DbDemoPricing() : DbSessionTest(TestDatabase::Contents::Demo) {}
};

// The pricing windows start on these patients: each must classify as the demo means it.
TEST_F(DbDemoPricing, DemoPatientsClassifyAsIntended)
{
    struct Case
    {
        const char *number;
        const char *roomClass;
        const char *hmoClass;
        // Text, because IsICUPatient is compared with "True" or "False", unlike the two flags
        // below.
        const char *icu;
        bool er;
        bool chargeRates;
    };
    // The room class alone does not decide charge rates: 2400001 and 24001OP are both class A
    // without an HMO class, yet only the first has them.
    const Case cases[] = {
        {"2400001", "A", "", "False", false, true},     {"2400002", "E", "P", "False", false, true},
        {"2400003", "G", "C", "True", false, true},     {"2400004", "C", "", "False", false, true},
        {"2400005", "G", "P", "True", false, true},     {"2400006", "O", "", "False", false, true},
        {"24001OP", "A", "", "False", false, false},    {"24002OP", "A", "C", "False", false, true},
        {"24003OP", "A", "P", "False", false, true},    {"24004ER", "A", "", "False", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ModFunc::GetRoomClass(c.number), c.roomClass);
        EXPECT_EQ(StoredProcs::CheckIfHMO(c.number), c.hmoClass);
        EXPECT_EQ(StoredProcs::IsICUPatient(c.number), c.icu);
        EXPECT_EQ(StoredProcs::IsERPatient(c.number), c.er);
        EXPECT_EQ(ModFunc::IsChargeRatePatient(c.number), c.chargeRates);
    }
    EXPECT_EQ(StoredProcs::CheckIfSpecialHMO("2400005"), "PREMIER");
}

// Every exam of every department is priced alike from its price list and its hospital master.
TEST_F(DbDemoPricing, EveryListedExamHasItsMasterRowAndAllRates)
{
    // The departments' exams: bone densitometry (BM) is priced for its audit but is no department.
    const db::Recordset exams = db().query("SELECT RevenueID, ItemID, RateA, RateO FROM radiology.tbBillExamListing "
                                           "WHERE isEmailCharge = '0' AND isFreeItem = '0' AND RevenueID IN "
                                           "(SELECT RevenueID FROM radiology.tbRadiologyRevenues) ORDER BY RevenueID, ItemID");
    // Stops here on a short list, since a loop over no rows would check no rate at all.
    ASSERT_GE(exams.count(), 7);
    QSet<QString> departments;
    for (int r = 0; r < exams.count(); ++r) {
        const QString revenue = exams.text(r, "RevenueID");
        const QString item = exams.text(r, "ItemID");
        SCOPED_TRACE((revenue + " " + item).toStdString());
        departments << revenue;
        // Must come before current(), or the item would be looked up under the previous row's
        // department.
        core::state().department.CurrentRevenueID = revenue;
        const core::DepartmentContext department = core::DepartmentContext::current();
        EXPECT_GT(exams.money(r, "RateO"), exams.money(r, "RateA"));
        // The same exam must cost more in the ICU with an empty class than with class "P".
        EXPECT_GT(StoredProcs::GetICURate(department, item, "ICURate", ""),
                  StoredProcs::GetICURate(department, item, "ICURate", "P"));
        EXPECT_GT(StoredProcs::GetExamRateI(department, item, "RateI"), Money());
        EXPECT_GT(ModFunc::GetReaderFee(department, item, "C", false), Money());
        EXPECT_GT(ModFunc::GetHMORate(department, item, "B"), Money());
        // A new record for each row, so Found() cannot still hold the previous exam's answer.
        clsLoadExam record;
        record.LoadExam(item);
        EXPECT_TRUE(record.Found());
        EXPECT_FALSE(record.Section().isEmpty());
        EXPECT_EQ(record.RateA(), exams.money(r, "RateA"));
    }
    // Equality works both ways: a department without a listed exam fails, and so does an
    // unexpected one.
    EXPECT_EQ(departments, QSet<QString>({"XR", "CT", "US", "RI", "MM", "WH", "NU", "P4", "R1", "C1"}));
}

} // namespace
