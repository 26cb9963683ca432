#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/MarkupCalculator.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/TestFrame.h"
#include "support/windows/PricingTestWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

class DbMarkupConditions : public DbSessionTest
{
protected:
    DbMarkupConditions()
    {
        core::state().department.CurrentRevenueID = "XR";
        core::state().department.CurrentDepartmentForm = "frmXray";
    }

    void addLine(PricingTestWindow &w, int row, const QString &price)
    {
        if (row >= w.grdTable->Rows())
            w.grdTable->AddItem(QString());
        FlexChargeGrid grid(*w.grdTable);
        ChargeLine line(grid, w.engine().layout(), row);
        line.setText(F::Department, "XR");
        line.setText(F::Code, "XR001");
        line.setText(F::Price, price);
        line.setText(F::Quantity, "1");
    }

    DatabasePorts ports;
};

// A Sunday evening at a department with a limit: the holiday and beyond-hours conditions both
// hold, so every line ends with the limit in its Amount, and the Holiday box's one real change
// recomputed the lines once before the final recomputation.
TEST_F(DbMarkupConditions, ASundayBeyondRegularHoursEndsWithTheLimitInEveryLine)
{
    addSetupRow(db(), "XR",
                {{"HighestMarkUpLimit", 250}, {"HMarkUpLimitOperator", "+"}, {"BeyondRegHrsMarkUp", 50},
                 {"BeyondRegHrsMarkUpOperator", "+"}, {"BeyondRegHrsFrom", "08:00:00"},
                 {"BeyondRegHrsTo", "17:00:00"}, {"HolidayMarkUp", 100}, {"HolidayOperator", "?"}});
    insert("build_file.tbcoHolidays",
           {{"HolidayDate", QDate(2026, 12, 13)}, {"HolidayName", "FOUNDING DAY"}, {"isFixed", "1"}, {"Status", "1"}});
    db().setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(20, 0)));

    struct Case
    {
        const PricingVariant &(*variant)();
        TotalBox total;
        int holidayComputationsPerLine;   // with beyond regular hours counted too
    };
    const Case cases[] = {{&inPatientVariant, TotalBox::Total, 1},
                          {&outPatientVariant, TotalBox::Total, 2},
                          {&assessmentVariant, TotalBox::Gross, 2},
                          {&chargeAccountVariant, TotalBox::Total, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant().name.toStdString());
        PricingTestWindow w(c.variant(), ports.ports());
        addLine(w, 1, "1000.00");
        addLine(w, 2, "500.00");
        // Once when the Sunday ticks Holiday (the one condition known then), once at the end; the
        // holiday row finds the box ticked already and recomputes nothing.
        for (int i = 0; i < 2 * (1 + c.holidayComputationsPerLine); ++i)
            frame().messages.expect(MarkupCalculator::UnknownOperatorMessage);
        w.openWithConditions();
        frame().messages.verify();
        EXPECT_TRUE(w.chkHoliday->isChecked());
        EXPECT_TRUE(w.engine().BeyondRegHrsActive);
        EXPECT_EQ(w.grdTable->TextMatrix(1, w.engine().layout().column(F::Amount)), "1250.00");
        EXPECT_EQ(w.grdTable->TextMatrix(2, w.engine().layout().column(F::Amount)), "750.00");
        EXPECT_EQ(w.totalBox(c.total)->text(), "2000.00");
    }
}

TEST_F(DbMarkupConditions, AWardRequestMarkedStatTicksStatAndThePortableMarkTicksPortable)
{
    addSetupRow(db(), "XR",
                {{"Markup", 200}, {"MarkUpOperator", "+"}, {"PMarkUp", 0.5}, {"Operator", "*"},
                 {"BeyondRegHrsFrom", "08:00:00"}, {"BeyondRegHrsTo", "17:00:00"}});
    insert("station.tbNurseCommunicationFile",
           {{"RequestNum", "N100"}, {"IDNum", "2400001"}, {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"Stat", "Y"},
            {"StationID", "2W"}});
    db().setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));

    PricingTestWindow w(inPatientVariant(), ports.ports());
    addLine(w, 1, "1000.00");
    w.openWithConditions("N100", true);
    EXPECT_TRUE(w.chkStat->isChecked());
    EXPECT_TRUE(w.chkPortable->isChecked());
    EXPECT_FALSE(w.chkHoliday->isChecked());
    // Portable: the portable price stands for the price, the STAT surcharge on top.
    EXPECT_EQ(w.txtTotal->text(), "1700.00");
    EXPECT_FALSE(w.chkHoliday->isEnabled());
    EXPECT_FALSE(w.chkERPatient->isEnabled());
}

TEST_F(DbMarkupConditions, TheAssessmentClosesWhenItsDepartmentHasNoSetupRow)
{
    PricingTestWindow w(assessmentVariant(), ports.ports());
    w.show();
    frame().messages.expect("There was a problem loading markup values under revenue 'XR'");
    w.openWithConditions();
    EXPECT_TRUE(w.closedByEngine);
}

} // namespace
