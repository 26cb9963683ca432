/*
 * Checks two ways central supplies reach a request: the grid that holds the supplies of each exam
 * line, and the default film added below an exam. The first group seeds an exam's supplies, loads
 * them through SuppliesGrid, then reads the FlexGrid back cell by cell; loading, blanking and
 * saving all depend on the exam's line number kept in each row. The second group sets up a pricing
 * engine over an in-memory charge grid and calls AddDefaultFilm with a callback in place of the
 * real supply check. Database rows and recorded calls carry the expected results.
 */
#include "requests/shared/SuppliesGrid.h"
#include "support/RecordingDrugInfo.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/FakePricingPorts.h"
#include "support/windows/RecordingPricingHost.h"

#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

using F = pricing::ChargeField;
using C = SuppliesGrid::Column;

namespace {

// X-ray's standard supplies: the chest film XR001 takes a film and a marker (the marker without
// an inventory code), the IVP XR010 takes contrast; XR005 takes none.
class DbSuppliesGrid : public DbSessionTest
{
protected:
    DbSuppliesGrid()
    {
        const struct { const char *exam, *revenue, *item, *desc; double quantity; const char *location, *inventory; } rows[] = {
            {"XR001", "CS", "301", "FILM 14X17", 2, "2", "CSR"},
            {"XR001", "CS", "302", "LEAD MARKER", 1, "2", ""},
            {"XR010", "PH", "501", "CONTRAST 50ML", 1, "1", "PHA"},
        };
        for (const auto &r : rows) {
            insert("radiology.tbExamSupplies", {{"DepartmentID", "XR"}, {"ExamCode", r.exam}, {"RevenueID", r.revenue},
                                                {"ItemID", r.item}, {"Itemdesc", r.desc}, {"Quantity", r.quantity},
                                                {"Location", r.location}, {"InventoryCode", r.inventory}});
            insert("inventory.tbInvent", {{"LocationID", r.location}, {"ItemID", r.item}});
        }
        // Every test starts from a laid-out grid: the heading row and one empty line, so Rows() is
        // 2 until supplies need more.
        supplies.InitSuppliesGrid();
        core::state().session.UserEmployeeCode = "E1";
    }
    QString at(int row, C col) const { return grid.TextMatrix(row, col); }
    // Collects the remark text, the second argument, of each recorded log call. It has something
    // to return only when the test turned call recording on before the save.
    QStringList logLines()
    {
        QStringList lines;
        for (const db::ProcedureCall &call : db().calls())
            if (call.name == QLatin1String("radiology.sp_Radio_UpdateLogRemarks"))
                lines << call.arguments.at(1).toString();
        return lines;
    }

    // Declared before the SuppliesGrid, which is built on it; members are constructed in this
    // order, so swapping the two would hand over a grid that does not exist yet.
    FlexGrid grid;
    SuppliesGrid supplies{grid};
};

} // namespace

// A window that lists the supplies for the clerk to read lays the grid out with no line: an exam
// without supplies leaves it so, and the first supplies listed stand with the first one current,
// as on a grid laid out with its empty line.
TEST_F(DbSuppliesGrid, AListLaidOutWithNoLineGainsItsFirstSupplyCurrent)
{
    for (const bool noLine : {false, true}) {
        SCOPED_TRACE(noLine);
        supplies.InitSuppliesGrid();
        // Cutting the grid to its fixed rows leaves the heading alone, which is the 1 expected
        // below.
        if (noLine)
            grid.setRows(grid.FixedRows());
        supplies.LoadExamSupplies("XR005", "XR", "1");
        EXPECT_EQ(grid.Rows(), noLine ? 1 : 2);
        supplies.LoadExamSupplies("XR001", "XR", "2");
        // XR001 has two supplies, so both layouts end at 1 + 2 = 3 rows: the empty line, where
        // there is one, is filled and not left standing above the supplies.
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(at(1, C::Code), "301");
        EXPECT_EQ(grid.Row(), 1);
    }
}

TEST_F(DbSuppliesGrid, RemovedSuppliesAreBlankedAndNewOnesGoAfterTheUsedRows)
{
    EXPECT_EQ(grid.Cols(), 9);
    EXPECT_EQ(grid.TextMatrix(0, C::ExamRow), "Exam Row");
    supplies.LoadExamSupplies("XR001", "XR", "1");
    supplies.LoadExamSupplies("XR010", "XR", "2");
    ASSERT_EQ(supplies.usedRows(), 3);
    EXPECT_EQ(at(1, C::Code), "301");
    EXPECT_EQ(at(2, C::Description), "LEAD MARKER");
    EXPECT_EQ(at(3, C::RevenueID), "PH");
    EXPECT_EQ(at(3, C::ExamCode), "XR010");
    EXPECT_EQ(at(3, C::ExamRow), "2");

    // Removal goes by the exam's line number, not its code. Rows 1 and 2 are emptied in place, so
    // row 3 keeps its position and usedRows() still counts the blanked rows.
    supplies.RemoveExamSupplies("1");
    EXPECT_EQ(at(1, C::Code), "");
    EXPECT_EQ(at(2, C::ExamRow), "");
    EXPECT_EQ(at(3, C::Code), "501");
    EXPECT_EQ(supplies.usedRows(), 3);

    supplies.LoadExamSupplies("XR001", "XR", "1");
    // The 3 used rows plus 2 reloaded supplies give 5. The blanks at rows 1 and 2 are not filled
    // again, so the film lands on row 4.
    EXPECT_EQ(supplies.usedRows(), 5);
    EXPECT_EQ(at(4, C::Code), "301");
    EXPECT_EQ(at(5, C::ExamRow), "1");

    // An exam without supplies changes nothing.
    supplies.LoadExamSupplies("XR005", "XR", "3");
    EXPECT_EQ(supplies.usedRows(), 5);
    EXPECT_EQ(grid.Rows(), 6);
}

TEST_F(DbSuppliesGrid, ARequestsCodedLinesBringTheirSupplies)
{
    const pricing::ChargeLineLayout layout{pricing::inPatientVariant().layout, {}};
    pricing::MemoryChargeGrid lines(4, layout.cols());
    for (const auto &[row, code] : {std::pair{1, "XR010"}, {3, "XR001"}}) {
        pricing::ChargeLine line(lines, layout, row);
        line.setText(F::Department, "XR");
        line.setText(F::Code, code);
    }
    supplies.LoadRequestSupplies(lines, layout);
    ASSERT_EQ(supplies.usedRows(), 3);
    EXPECT_EQ(at(1, C::ExamRow), "1");
    EXPECT_EQ(at(2, C::ExamRow), "3");
    // Loading leaves the charge grid's current row at 3, here its last line, so a caller that
    // needs another row current has to set it afterwards.
    EXPECT_EQ(lines.row(), 3);
}

TEST_F(DbSuppliesGrid, ASavedLinePostsItsOwnSuppliesOnce)
{
    RecordingDrugInfo::Item &drug = RecordingDrugInfo::install();
    db().setRecordCalls(true);
    // The same exam on two lines (two departments under unified sections).
    supplies.LoadExamSupplies("XR001", "XR", "1");
    supplies.LoadExamSupplies("XR001", "XR", "4");
    supplies.SaveSupplies("CS100", "XR001", 4, {"H1", "1001", "S301", true});
    ASSERT_EQ(drug.stockCards.size(), 2u);
    // The stock card is read by argument position: 5 is the seeded quantity, 11 the supply's
    // location and 15 its inventory code.
    const Medikor::Arguments &film = drug.stockCards[0];
    EXPECT_EQ(film[0]->toString(), "H1");
    EXPECT_EQ(film[1]->toString(), "1001");
    EXPECT_EQ(film[2]->toString(), "301");
    EXPECT_EQ(film[4]->toString(), "CS100");
    EXPECT_EQ(film[5]->toDouble(), 2.0);
    EXPECT_EQ(film[11]->toString(), "2");
    EXPECT_EQ(film[13]->toString(), "S301");
    EXPECT_EQ(film[15]->toString(), "CSR");
    EXPECT_EQ(drug.stockCards[1][15]->toString(), "CS");     // no inventory code
    // Two stock cards give one log line, so the remark is written per save and not per supply.
    EXPECT_EQ(logLines(), QStringList{"Save supplies from In-Patient Request Entry Form: CS100 and XR001; "});

    // A blanked row is not posted; the out-patient window logs nothing.
    supplies.RemoveExamSupplies("4");
    supplies.SaveSupplies("CS101", "XR001", 4, {"H1", "24001OP", "", false});
    EXPECT_EQ(drug.stockCards.size(), 2u);
    EXPECT_EQ(logLines().size(), 1);
}

namespace {

class DbDefaultFilm : public DbSessionTest
{
protected:
    DbDefaultFilm()
    {
        engine.reset({});
        core::state().department.CurrentRevenueID = "XR";
        // The description and the location given here come back in the test: CENTRAL SUPPLY on the
        // line, and "2" as the location handed to the callback.
        ports.revenues["CS"] = {true, "CS", "CENTRAL SUPPLY", "2", "CSR"};
        pricing::ChargeLine exam(grid, engine.layout(), 1);
        exam.setText(F::Department, "XR");
        exam.setText(F::Code, "XR001");
        grid.setCurrent(2, 1);
    }
    pricing::ChargeLine line() { return pricing::ChargeLine(grid, engine.layout(), 2); }
    void addFilm()
    {
        // The callback plays the supply check: it notes what it was asked for as code@location,
        // prices the line and accepts the item.
        AddDefaultFilm(engine, grid, engine.layout(), [this](QString &code, const QString &location) {
            asked.push_back(code + "@" + location);
            line().setText(F::Price, "85.5");
            return true;
        });
    }

    RecordingPricingHost host;
    FakePricingPorts ports;
    pricing::MemoryChargeGrid grid{3, pricing::ChargeLineLayout(pricing::inPatientVariant().layout, {}).cols()};
    // The engine is built from the host, the grid and the ports, so it has to stay declared after
    // all three.
    pricing::PricingEngine engine{pricing::inPatientVariant(), host, grid, ports.ports()};
    QStringList asked;
};

} // namespace

TEST_F(DbDefaultFilm, TheExamAboveBringsItsFilmOntoTheLine)
{
    // With no default film stored for XR001 the callback is not reached and the line keeps its
    // empty department.
    addFilm();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(line().text(F::Department), "");

    insert("radiology.tbInvDefaultFilm", {{"ItemID", "XR001"}, {"DepartmentID", "XR"}, {"RevenueID", "CS"}, {"FilmCode", "301"}});
    addFilm();
    EXPECT_EQ(asked, QStringList{"301@2"});
    EXPECT_EQ(line().text(F::Department), "CS");
    EXPECT_EQ(line().text(F::Description), "CENTRAL SUPPLY");
    EXPECT_EQ(line().text(F::Quantity), "1");
    // Quantity 1 at the callback's price of 85.5 gives 85.50, so the amount is worked out after
    // the callback has set the price.
    EXPECT_EQ(line().text(F::Amount), "85.50");
    // The cursor moved on from the department column.
    EXPECT_EQ(grid.row(), 2);
    EXPECT_GT(grid.col(), 1);
}
