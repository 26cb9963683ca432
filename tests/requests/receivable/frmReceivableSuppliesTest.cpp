/*
 * Checks how the entry window collects an exam's supplies, posts them to stock, and tells whether
 * a slip number is free. The fixture seeds the supplies of one exam and fills the patient fields
 * that posting later copies. RecordingDrugInfo takes the place of the stock component, so the
 * tests read the posted cards by argument position.
 */
#include "requests/receivable/frmReceivableEntry.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "requests/shared/SuppliesGrid.h"
#include "support/RecordingDrugInfo.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// X-ray's chest film XR001 takes a film and a marker (the marker without an inventory code).
class DbReceivableSupplies : public DbSessionTest
{
protected:
    DbReceivableSupplies()
    {
        const struct { const char *item, *desc; double quantity; const char *inventory; } rows[] = {
            {"301", "FILM 14X17", 2, "CSR"}, {"302", "LEAD MARKER", 1, ""}};
        for (const auto &r : rows) {
            insert("radiology.tbExamSupplies", {{"DepartmentID", "XR"}, {"ExamCode", "XR001"}, {"RevenueID", "CS"},
                                                {"ItemID", r.item}, {"Itemdesc", r.desc}, {"Quantity", r.quantity},
                                                {"Location", "2"}, {"InventoryCode", r.inventory}});
            insert("inventory.tbInvent", {{"LocationID", "2"}, {"ItemID", r.item}});
        }
        // The grid is set up before any supplies are loaded. The three fields after it come back
        // on each stock card as arguments 0, 1 and 13.
        w.InitSuppliesGrid();
        w.txtHospNo->setText("H1");
        w.txtOPDNo->setText("24001OP");
        w.txtRoomNo->setText("OPD");
    }

    frmReceivableEntry w;
};

} // namespace

// The window's supplies are the shared grid's: collected per exam row, replaced on a second
// load of the row, and posted by exam row under the slip number.
TEST_F(DbReceivableSupplies, SuppliesAreCollectedPerExamRowAndPostedByIt)
{
    // The recorder is installed before anything is posted, and the reference lets the test count
    // the cards afterwards.
    RecordingDrugInfo::Item &stock = RecordingDrugInfo::install();
    EXPECT_EQ(w.SupplyRowCount(), 0);
    w.LoadExamSupplies("XR001", "XR", "1");
    w.reloadExamSupplies("XR001", "XR", 1);       // the row entered again: its supplies replaced
    // Two supplies loaded twice give four rows: the second load blanks rows 1 and 2 in place and
    // adds its own as rows 3 and 4. The count therefore includes blanked rows.
    EXPECT_EQ(w.SupplyRowCount(), 4);
    EXPECT_TRUE(w.grdSupplies->TextMatrix(1, SuppliesGrid::Code).isEmpty());
    EXPECT_EQ(w.grdSupplies->TextMatrix(3, SuppliesGrid::Code), "301");
    w.SaveSupplies("C7X", "XR001", 1);
    // Two cards from four rows: the blanked rows post nothing.
    ASSERT_EQ(stock.stockCards.size(), 2u);
    EXPECT_EQ(stock.stockCards[0][0]->toString(), "H1");
    EXPECT_EQ(stock.stockCards[0][1]->toString(), "24001OP");
    EXPECT_EQ(stock.stockCards[0][4]->toString(), "C7X");
    EXPECT_EQ(stock.stockCards[0][13]->toString(), "OPD");
    EXPECT_EQ(stock.stockCards[0][15]->toString(), "CSR");
    w.SaveSupplies("C7X", "XR001", 2);
    EXPECT_EQ(stock.stockCards.size(), 2u) << "no supplies were collected for row 2";
}

TEST_F(DbReceivableSupplies, ASlipIsAvailableWhileNoChargeStandsUnderIt)
{
    // The number is free before the insert, which shows that the charge alone makes it taken.
    EXPECT_TRUE(w.CheckCSlip("C7X"));
    insert("billing.tbPatientCharges", {{"IDNum", "24001OP"}, {"ItemID", "XR001"}, {"RefNum", "C7X"}});
    // The padded number must be found as well, so spaces around it do not make a used slip look
    // free.
    const struct { const char *number; bool available; } cases[] = {{"C7X", false}, {" C7X ", false}, {"C8X", true}};
    for (const auto &c : cases)
        EXPECT_EQ(w.CheckCSlip(c.number), c.available) << c.number;
}
