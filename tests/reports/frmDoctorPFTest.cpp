/*
 * Checks the doctor fee look-up when the fee comes from the professional fees table and reaches
 * the slip through a request line. The fixture stores one linked set of rows, and the test shows
 * the window without blocking, searches three times and reads the grid after each search.
 */
#include "reports/frmDoctorPF.h"

#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// DELA CRUZ's chest film R1 on slip S1 with the reader's fee of CRUZ.
class DbDoctorPF : public DbSessionTest
{
protected:
    DbDoctorPF()
    {
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "JOSE"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN"});
        // The slip number is stored as RefNum on the request line, and the fee below names request
        // R1, so a search for S1 can lead to the fee.
        rows::addRequestLine(db(), {.requestNum = "R1", .idNum = "2400001", .itemId = "XR001",
                                    .transDate = QDateTime(QDate(2024, 2, 3), QTime(9, 0)), .more = {{"RefNum", "S1"}}});
        insert("billing.tbProfessionalFees", {{"DoctorID", "D1"}, {"RevenueID", "XR"}, {"RequestNum", "R1"},
                                              {"IDNum", "2400001"}, {"HospNum", "H1"}, {"ItemID", "XR001"},
                                              {"Amount", pesos(150)}, {"DateCharge", QDateTime(QDate(2024, 2, 3), QTime(9, 5))}});
    }
    // The test leaves its window open, so the open windows are cleared here before the next test.
    ~DbDoctorPF() override { ui::windows().clear(); }

    static QList<int> widths(const FlexGrid &grid)
    {
        QList<int> out;
        for (int c = 0; c < grid.Cols(); ++c)
            out << grid.ColWidth(c);
        return out;
    }
};

TEST_F(DbDoctorPF, TheSlipsFeeLinesFillTheGridWithItsWidths)
{
    auto &w = ui::form<frmDoctorPF>();
    // Shown without a modal loop, so the statements below can operate the window directly.
    ui::show(w);
    EXPECT_EQ(w.windowTitle(), "Doctor Professional Fee");
    const QList<int> set{1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};

    w.txtChargeSlip->setText("S1");
    w.cmdFind->click();
    ASSERT_EQ(w.grdDetails->Rows(), 2);
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 0), "ChargeSlip");
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 1), "DELA CRUZ, JUAN");
    // The time is that of the request line, 9:00, and not the 9:05 stored with the fee.
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 3), "2/3/2024 9:00:00 AM");
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 9), "READER'S FEE");
    EXPECT_EQ(widths(*w.grdDetails), set);

    // An empty box keeps the last result; an unknown slip empties the grid, widths set.
    w.txtChargeSlip->clear();
    w.cmdFind->click();
    EXPECT_EQ(w.grdDetails->Rows(), 2);
    w.txtChargeSlip->setText("S9");
    w.cmdFind->click();
    // The heading row remains but its text is gone as well, while the widths stay as set.
    EXPECT_EQ(w.grdDetails->Rows(), 1);
    EXPECT_TRUE(w.grdDetails->TextMatrix(0, 0).isEmpty());
    EXPECT_EQ(widths(*w.grdDetails), set);
}

} // namespace
