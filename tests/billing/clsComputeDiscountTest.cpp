#include "billing/clsComputeDiscount.h"

#include "platform/db/Connection.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"

namespace {

// H1 (class C) is admitted as 2400001 and registered as 24001OP; H2 has no class. X-ray's XR001
// costs 450.00 cash. H1 is a senior citizen on every visit (20%, 30% for class C); H2 a
// government employee on 24002OP only.
class DbComputeDiscount : public DbSessionTest
{
protected:
    DbComputeDiscount()
    {
        rows::addPatient(db(), {.hospNum = "H1", .more = {{"MSSClassification", "C"}}});
        rows::addPatient(db(), {.hospNum = "H2"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1"});
        rows::addOutPatient(db(), {.idNum = "24002OP", .hospNum = "H2"});
        rows::addOutPatient(db(), {.idNum = "24003OP", .hospNum = "H2"});
        rows::addExam(db(), {.itemId = "XR001", .rates = {{'A', pesos(450)}}});
        insert("radiology.tbPatientDiscount", {{"HospNum", "H1"}, {"DiscType", "SM"}});
        insert("radiology.tbPatientDiscount", {{"HospNum", "H2"}, {"IDNum", "24002OP"}, {"DiscType", "GE"}});
        insert("radiology.tbDiscountRates", {{"DiscType", "SM"}, {"Percentage", pesos(20)}});
        insert("radiology.tbDiscountRates", {{"DiscType", "SM"}, {"MSSClassification", "C"}, {"Percentage", pesos(30)}});
        insert("radiology.tbDiscountRates", {{"DiscType", "GE"}, {"Percentage", pesos(10)}});
    }
};

TEST(ComputeDiscount, TheNamesOfTheTypes)
{
    struct Case { const char *code, *name; };
    for (const Case &c : {Case{"SM", "Senior Citizen"}, {"GE", "Gov`t Employees Discount"},
                          {"KD", "QOVA Employees Dependent Discount"}, {"sm", ""}, {"", ""}, {"ZZ", ""}})
        EXPECT_EQ(clsComputeDiscount::nameOf(c.code), c.name) << c.code;
}

TEST_F(DbComputeDiscount, EachLookUpStartsAfreshForTheVisitAndTheItem)
{
    struct Case { const char *idNum, *item, *type, *mss, *name; double price, discount, net; };
    const Case cases[] = {
        {"2400001", "XR001", "SM", "C", "Senior Citizen", 450, 135, 315},        // by the admission
        {"24001OP", "XR001", "SM", "C", "Senior Citizen", 450, 135, 315},        // by the registration
        {"24002OP", "XR001", "GE", "", "Gov`t Employees Discount", 450, 45, 405},
        // After a visit with a type: a visit without one has none, an unknown item costs 0.
        {"24003OP", "XR001", "", "", "", 450, 0, 450},
        {"24002OP", "XR999", "GE", "", "Gov`t Employees Discount", 0, 0, 0},
        {"9999999", "XR001", "", "", "", 450, 0, 450},                           // found nowhere
    };
    clsComputeDiscount discount;      // one object for every row, as the out-patient window keeps it
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.item);
        discount.IdNum = c.idNum;
        discount.RevenueID = "XR";
        discount.ItemCode = c.item;
        EXPECT_EQ(discount.ItemPrice(), Money::fromDouble(c.price));
        EXPECT_EQ(discount.DiscountAmount(), Money::fromDouble(c.discount));
        EXPECT_EQ(discount.NetAmount(), Money::fromDouble(c.net));
        EXPECT_EQ(discount.DiscountType(), c.type);
        EXPECT_EQ(discount.MSSClassification(), c.mss);
        EXPECT_EQ(discount.DiscountName(), c.name);
    }
}

} // namespace
