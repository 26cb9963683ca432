/*
 * Checks picking an item from a location's stock and looking one up by code with its quantity and
 * prices. The fixture makes the test database the components' current connection and stores each
 * item in two tables, one for name and prices, the other for the quantity at a location. The list
 * test answers the window through a handler and compares the returned code. The lookup test reuses
 * one drug object for successive searches, so a search has to replace what the one before it left.
 */
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/DefaultComponents.h"
#include "platform/components/DrugList.h"

#include "database/demo/Rows.h"
#include "platform/types/Money.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Two locations: the ward pharmacy (20) holds syringes and contrast, the ward supply (21) a lead
// marker set it has run out of.
class DbDrugComponents : public DbTest
{
protected:
    DbDrugComponents()
    {
        // The drug list and the drug object below are given no connection of their own, so this
        // has to be set before they search.
        components::currentConnection() = components::ConnectionSource(&db());
        add("10001", "DISPOSABLE SYRINGE 10CC", "20", 250, {});
        add("10003", "IOPAMIDOL 370 CONTRAST", "20", 12, {{"SellingPriceIn", pesos(1850)}, {"SellingPriceOut", pesos(1600)}});
        add("10004", "LEAD MARKER SET", "21", 0, {});
        add("10005", "SYRINGE 5CC", "21", 40, {});
    }
    void add(const char *item, const char *name, const char *location, double onHand, demo::Row prices)
    {
        demo::Row master{{"ItemID", item}, {"ItemName", name}};
        // Prices are optional columns of the master row; an empty list leaves them out, and the
        // lookup then reads them as zero money.
        master.insert(master.end(), prices.begin(), prices.end());
        demo::insertRow(db(), "inventory.tbInvMaster", master);
        demo::insertRow(db(), "inventory.tbInvent", {{"LocationID", location}, {"ItemID", item}, {"OnHand", onHand}});
    }
    // Takes whole pesos, so pesos(1850) equals the 185000 cents expected in the lookup test.
    static QVariant pesos(double amount) { return QVariant::fromValue(Money::fromDouble(amount)); }
};

} // namespace

TEST_F(DbDrugComponents, TheDrugListOffersTheLocationsItemsAndGivesThePickedOne)
{
    struct Case
    {
        const char *name;
        const char *text, *location;
        int offered;        // rows of the list, 0 when no list shows
        int pick;           // -1 cancels
        const char *picked;
    };
    // A single match still opens this list, unlike the code search: SYRINGE at location 20 offers
    // one row. With an empty text, location 20 offers 10001 and 10003, so row 1 gives 10003.
    const Case cases[] = {
        {"picked", "SYRINGE", "20", 1, 0, "10001"},
        {"cancelled", "SYRINGE", "21", 1, -1, ""},
        {"all of a location", "", "20", 2, 1, "10003"},
        {"another location's item is not offered", "CONTRAST", "21", 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Formulon::DrugList list;
        list.ListTitle = "Supplies";
        if (c.offered > 0) {
            frame().windows.onShow<Searchlet::CodePickList>([&c](Searchlet::CodePickList &w) {
                EXPECT_EQ(w.windowTitle(), "Supplies");
                EXPECT_EQ(w.grdList->rowCount(), c.offered);
                if (c.pick < 0) {
                    w.reject();
                    return;
                }
                w.grdList->setCurrentCell(c.pick, 0);
                w.cmdSelect_Click();
            });
        }
        // An empty result stands both for a cancelled list and for no match, so the returned code
        // alone does not tell them apart.
        EXPECT_EQ(list.ShowList(c.text, true, c.location), c.picked);
        frame().windows.verify();
    }
}

TEST_F(DbDrugComponents, DrugInfoDescribesTheItemFoundAtTheLocation)
{
    auto drug = components::factory().createDrug();
    Medikor::DrugItem &item = drug->Drug();
    ASSERT_TRUE(item.SearchDrug({QVariant("10003"), QVariant("20")}));
    EXPECT_EQ(item.DrugCode, "10003");
    EXPECT_EQ(item.DrugName, "IOPAMIDOL 370 CONTRAST");
    EXPECT_EQ(item.Invent.StockOnHand, 12);
    EXPECT_EQ(item.Invent.SellingPriceIn, Money::fromCents(185000));
    EXPECT_EQ(item.Invent.SellingPriceOut, Money::fromCents(160000));

    // Stock of zero is still a find; only an item not kept at the location gives false.
    ASSERT_TRUE(item.SearchDrug({QVariant("10004"), QVariant("21")}));
    EXPECT_EQ(item.Invent.StockOnHand, 0);
    EXPECT_EQ(item.Invent.SellingPriceIn, Money());

    // The text answers whether the item is inactive, so False means it is in use. The fixture sets
    // no Active value, and that counts as active.
    EXPECT_EQ(item.Status, "False");
    db().execute("UPDATE inventory.tbInvMaster SET Active = 0 WHERE ItemID = '10004'");
    ASSERT_TRUE(item.SearchDrug({QVariant("10004"), QVariant("21")}));
    EXPECT_EQ(item.Status, "True") << "an item no longer active";

    // The item is stocked at 20 only. The failed search must also clear the name left by the
    // search before it.
    EXPECT_FALSE(item.SearchDrug({QVariant("10003"), QVariant("21")}));
    EXPECT_EQ(item.DrugName, "");
    // A location that is no number finds nothing.
    EXPECT_FALSE(item.SearchDrug({QVariant("10003"), QVariant("WARD")}));
}
