/*
 * Checks how a typed supply code or name becomes a priced charge line in the in-patient,
 * out-patient and assessment windows. Each test prepares one charge line, a fake drug component
 * and a fake pick list, then runs ValidateSupply through a lookup built for the window under test.
 * The results are read from the line, the messages shown, the lists opened and a count of how
 * often the Quantity box was opened. Prices come from the drug component, or from the socialized
 * price table when the inventory link is on, so the seeded figures all differ to show which source
 * was used.
 */
#include "requests/shared/SupplyLookUp.h"
#include "support/FakeDrugList.h"
#include "support/RecordingDrugInfo.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/components/Components.h"

#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// Selects the lookup variant in lookUp(); the windows differ in messages, pricing and what happens
// to Quantity.
enum class Window { In, Out, Assessment };

// Central supply at location 2: item 40000 (GAUZE, socialized at 11.00 in room class C, 9.00
// in class I and 7.00 in class A); admission 1001 in a class C room; ER registration 24001ER.
class DbSupplyLookUp : public DbSessionTest
{
protected:
    DbSupplyLookUp()
    {
        insert("build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
        insert("patient_data.tbPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}, {"RoomID", "S301"}});
        insert("patient_data.tbOutPatient", {{"IDNum", "24001ER"}, {"HospNum", "H2"}, {"PatientType", "E"}});
        for (const auto &[roomClass, price] : {std::pair{"C", 11.0}, {"I", 9.0}, {"A", 7.0}})
            insert("inventory.tbInvSocialize", {{"LocationID", "2"}, {"ItemID", "40000"}, {"RoomClassID", roomClass},
                                                {"SellingPriceIn", pesos(price)}, {"SellingPriceOut", pesos(price + 1)}});
        auto list = std::make_unique<FakeDrugList>();
        // The plain pointer is taken before the list is moved into the globals, which own it from
        // then on. It is good only while that list stays installed.
        drugList = list.get();
        components::globals().DrugList = std::move(list);
        // The fake answers by location and typed text. Any other name, such as "cotton", has no
        // pick and so counts as not found.
        drugList->picks.insert({"2", "gauze"}, "40000");
        line().setText(F::Department, "CS");
        line().setText(F::Description, "CENTRAL SUPPLY");
        line().setText(F::Location, "2");
        // A starting price that no lookup produces. Finding 1.00 afterwards means the line's price
        // was left alone.
        line().setText(F::Price, "1.00");
    }
    pricing::ChargeLine line() { return pricing::ChargeLine(grid, layout, 1); }
    // The item the drug component finds: GAUZE with its stock and its two selling prices.
    void stock(double onHand)
    {
        item.found = true;
        item.DrugName = "GAUZE";
        // Stock on hand, then the in price of 12.50 and the out price of 14.00, given in cents.
        item.Invent = {onHand, Money::fromCents(1250), Money::fromCents(1400)};
    }
    SupplyLookUp lookUp(Window window, SupplyPatient patient)
    {
        const SupplyLookUpVariant &variant = window == Window::In    ? SupplyLookUpVariant::inPatient()
                                             : window == Window::Out ? SupplyLookUpVariant::outPatient()
                                                                     : SupplyLookUpVariant::assessment();
        // The patient is captured by value because the parameter ends with this call, while the
        // returned lookup asks for it later. The second callback counts the openings of Quantity.
        return SupplyLookUp(variant, grid, layout, [patient] { return patient; }, [this] { ++quantityOpened; });
    }

    // Has to precede the grid, whose width is taken from this layout.
    const pricing::ChargeLineLayout layout{pricing::inPatientVariant().layout, {}};
    pricing::MemoryChargeGrid grid{2, layout.cols()};
    // A reference to the installed double, so assigning to it changes what the lookup's drug
    // component answers.
    RecordingDrugInfo::Item &item = RecordingDrugInfo::install();
    FakeDrugList *drugList = nullptr;
    int quantityOpened = 0;
};

} // namespace

TEST_F(DbSupplyLookUp, FindsChecksAndPricesPerWindow)
{
    // One lookup and its outcome. The pair handed and box are the two numbers given as the
    // patient, and a null message means that no message is expected.
    struct Case
    {
        const char *why;
        Window window;
        const char *code;
        const char *location;
        double onHand;          // < 0: the component finds nothing
        bool link, er, allowZero, noPrice, sellingIn;
        const char *handed, *box;
        bool found;
        const char *itemCode, *price;
        const char *message;
    };
    const Case cases[] = {
        {"in: no location, nothing at all", Window::In, "40000", "", 5, false, false, false, false, false, "1001", "1001",
         false, "", "1.00", nullptr},
        {"in: a number loses its leading zeros; selling price in", Window::In, "0040000", "2", 5, false, false, false, false,
         false, "1001", "1001", true, "40000", "12.50", nullptr},
        {"out: the number as typed; price by the setting (out)", Window::Out, "0040000", "2", 5, false, false, false, false,
         false, "24001OP", "24001OP", true, "0040000", "14.00", nullptr},
        {"out: price by the setting (in)", Window::Out, "40000", "2", 5, false, false, false, false, true, "24001OP",
         "24001OP", true, "40000", "12.50", nullptr},
        {"in: a name picks from the location's list", Window::In, "gauze", "2", 5, false, false, false, false, false, "1001",
         "1001", true, "40000", "12.50", nullptr},
        {"in: not found is silent", Window::In, "55", "2", -1, false, false, false, false, false, "1001", "1001", false, "",
         "1.00", nullptr},
        {"out: not found is said", Window::Out, "55", "2", -1, false, false, false, false, false, "X", "X", false, "", "1.00",
         "Supply not found on file."},
        {"out: a name the list does not give is not found", Window::Out, "cotton", "2", 5, false, false, false, false, false,
         "X", "X", false, "", "1.00", "Supply not found on file."},
        {"a location not a number is not found", Window::In, "40000", "B2", 5, false, false, false, false, false, "1001",
         "1001", false, "", "1.00", nullptr},
        {"stock 0 passes while the department does not test it", Window::In, "40000", "2", 0, false, false, false, false,
         false, "1001", "1001", true, "40000", "12.50", nullptr},
        {"stock 0 at a located store is refused", Window::Out, "40000", "2", 0, false, false, true, false, false, "X", "X",
         false, "", "1.00", "GAUZE has no stocks left. The system can't process the specified item."},
        {"link: room class of the admission", Window::In, "40000", "2", 5, true, false, true, false, false, "1001", "1001",
         true, "40000", "11.00", nullptr},
        {"link: ER patient at class I, keyed by the handed number", Window::In, "40000", "2", 5, true, true, false, false,
         false, "1001", "24001ER", true, "40000", "9.00", nullptr},
        {"link out: a visit box not a number is class A", Window::Out, "40000", "2", 5, true, false, false, false, false,
         "1001", "OPD-7", true, "40000", "7.00", nullptr},
        {"link out: a numeric visit box takes the visit's class", Window::Out, "40000", "2", 5, true, false, false, false,
         false, "1001", "24001", true, "40000", "11.00", nullptr},
        {"no-price department", Window::In, "40000", "2", 5, false, false, false, true, false, "1001", "1001", true, "40000",
         "0.00", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        core::State &s = core::state();
        s.hospital.InventoryLinkEnabled = c.link;
        // True is the value that makes the stock count: with it, stock 0 at location 2 is refused,
        // while with false the same item passes.
        s.setup.SetupAllowZeroOnHand = c.allowZero;
        s.setup.SetupSupplyNoPrice = c.noPrice;
        s.ris.RisSellingPriceIn = c.sellingIn;
        // One fixture serves the whole table, so the line, the item and the counter are put back
        // for each case. Otherwise a code found in one case would still stand in the next.
        line().setText(F::Code, "");
        line().setText(F::Price, "1.00");
        line().setText(F::Quantity, "");
        line().setText(F::Location, "2");
        item = RecordingDrugInfo::Item();
        // A negative stock leaves the fresh item as it is, which the lookup takes as not found.
        if (c.onHand >= 0)
            stock(c.onHand);
        quantityOpened = 0;
        // The message has to be expected before the lookup runs, since it appears during the call.
        if (c.message)
            frame().messages.expect(c.message);
        QString code = c.code;
        EXPECT_EQ(lookUp(c.window, {c.handed, c.box}).ValidateSupply(code, c.location, false), c.found);
        // A refused supply leaves the code empty and the price at 1.00, so the line is written
        // only once the item has passed.
        EXPECT_EQ(line().text(F::Code), c.itemCode);
        EXPECT_EQ(line().text(F::Price), c.price);
        if (c.found) {
            EXPECT_EQ(line().text(F::Description), "GAUZE");
            // The out-patient window fills in a quantity of 1 and goes on, while the in-patient
            // window leaves it empty and opens the box for the clerk.
            EXPECT_EQ(line().text(F::Quantity), c.window == Window::Out ? "1" : "");
            EXPECT_EQ(quantityOpened, c.window == Window::In ? 1 : 0);
        }
        // Verified inside the loop so that a message that did not come fails under its own case.
        frame().messages.verify();
    }
}

// The typed name opens the list once, at the location passed in. The expected title is the line's
// CENTRAL SUPPLY with only the first letters left in capitals.
TEST_F(DbSupplyLookUp, TheListIsTitledByTheDepartmentInProperCase)
{
    stock(5);
    QString code = "gauze";
    lookUp(Window::In, {"1001", "1001"}).ValidateSupply(code, "2", false);
    ASSERT_EQ(drugList->shown.size(), 1u);
    EXPECT_EQ(drugList->shown[0].title, "Central Supply");
    EXPECT_EQ(drugList->shown[0].location, "2");
    EXPECT_FALSE(drugList->DrugsORCSR);
}

TEST_F(DbSupplyLookUp, AnInPatientNameSearchWithoutStockOpensTheListOnceMore)
{
    core::state().setup.SetupAllowZeroOnHand = true;
    stock(0);
    frame().messages.expect("GAUZE has no stocks left.");
    // Expected twice: the first pick has no stock, the list opens again, the fake gives the same
    // pick and that is refused too. The search then ends, so a second refusal does not open a
    // third list.
    frame().messages.expect("GAUZE has no stocks left.");
    QString code = "gauze";
    EXPECT_FALSE(lookUp(Window::In, {"1001", "1001"}).ValidateSupply(code, "2", false));
    EXPECT_EQ(drugList->shown.size(), 2u);
    // The refused item's name stays in the handover state although the line itself gets no code.
    EXPECT_EQ(core::state().handover.SupplyItemName, "GAUZE");
    EXPECT_EQ(line().text(F::Code), "");

    // A number is not looked for again; an item at location 0 is never refused.
    drugList->shown.clear();
    frame().messages.expect("GAUZE has no stocks left.");
    code = "40000";
    EXPECT_FALSE(lookUp(Window::In, {"1001", "1001"}).ValidateSupply(code, "2", false));
    EXPECT_TRUE(drugList->shown.empty());
    // The stock is still 0 and still tested here; moving the line and the argument to location 0
    // is all that lets the item pass.
    line().setText(F::Location, "0");
    EXPECT_TRUE(lookUp(Window::In, {"1001", "1001"}).ValidateSupply(code, "0", false));
}

TEST_F(DbSupplyLookUp, AnInPatientNotFoundIsSaidOnlyWhenAsked)
{
    // The same code is silent in the table above, where the last argument is false. Passing true
    // is what brings the message in the in-patient window.
    QString code = "55";
    frame().messages.expect("Supply not found on file.");
    EXPECT_FALSE(lookUp(Window::In, {"1001", "1001"}).ValidateSupply(code, "2", true));
}

TEST_F(DbSupplyLookUp, AFailingPriceLeavesTheLineAsItWas)
{
    core::state().hospital.InventoryLinkEnabled = true;
    stock(5);
    // The item is found with stock, but with the link on its price is read from this table, so the
    // lookup fails between the check and the writing of the line.
    db().execute("DROP TABLE inventory.tbInvSocialize");
    QString code = "40000";
    EXPECT_THROW(lookUp(Window::In, {"1001", "1001"}).ValidateSupply(code, "2", false), db::Error);
    // The error reaches the caller with nothing half written. This holds only while the price is
    // read before the first field is set.
    EXPECT_EQ(line().text(F::Code), "");
    EXPECT_EQ(line().text(F::Description), "CENTRAL SUPPLY");
    EXPECT_EQ(line().text(F::Price), "1.00");
}

// The assessment prices by its patient type, writes the location back and opens Quantity; an item
// without stock is found, since the quantity typed is what the grid checks against the stock.
TEST_F(DbSupplyLookUp, TheAssessmentPricesByItsPatientTypeAndLeavesTheStockToTheQuantity)
{
    struct Case
    {
        const char *why;
        bool admitted, link, allowZero;
        double onHand;
        const char *number;
        const char *price;
    };
    const Case cases[] = {
        {"walk-in or out-patient: the out-patient price", false, false, false, 5, "CASH", "14.00"},
        {"in-patient: the in-patient price", true, false, false, 5, "1001", "12.50"},
        {"no stock at a located store is found all the same", false, false, true, 0, "CASH", "14.00"},
        {"link: the room class of the admission", true, true, false, 5, "1001", "11.00"},
        {"link: an ER patient at class I, the visit's out-patient price", false, true, false, 5, "24001ER", "10.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        core::State &s = core::state();
        s.hospital.InventoryLinkEnabled = c.link;
        s.setup.SetupAllowZeroOnHand = c.allowZero;
        // The setting the out-patient window prices by says nothing here.
        s.ris.RisSellingPriceIn = !c.admitted;
        line().setText(F::Code, "");
        // Emptied so that the "2" found afterwards can only have been written by the lookup.
        line().setText(F::Location, "");
        line().setText(F::Quantity, "");
        stock(c.onHand);
        quantityOpened = 0;
        QString code = "40000";
        // The number is the same in both places; the third value tells whether the patient is
        // admitted, and the price follows it.
        EXPECT_TRUE(lookUp(Window::Assessment, {c.number, c.number, c.admitted}).ValidateSupply(code, "2", false));
        EXPECT_EQ(line().text(F::Code), "40000");
        EXPECT_EQ(line().text(F::Description), "GAUZE");
        EXPECT_EQ(line().text(F::Price), c.price);
        EXPECT_EQ(line().text(F::Location), "2");
        // Quantity is opened but not filled in, unlike the 1 the out-patient window writes.
        EXPECT_EQ(line().text(F::Quantity), "");
        EXPECT_EQ(quantityOpened, 1);
    }
}
