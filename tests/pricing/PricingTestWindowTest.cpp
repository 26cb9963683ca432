#include "support/windows/PricingTestWindow.h"

#include "pricing/ChargeLine.h"
#include "pricing/MarkupCalculator.h"
#include "pricing/PricingVariant.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestFrame.h"
#include "support/MarkupValue.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

namespace {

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
    line.setText(F::Amount, price);
}

QString amount(PricingTestWindow &w, int row)
{
    return w.grdTable->TextMatrix(row, w.engine().layout().column(F::Amount));
}

} // namespace

TEST(PricingTestWindow, ABoxTickedAndUntickedRepricesEveryLineOncePerChange)
{
    struct Case
    {
        const char *name;
        const PricingVariant &(*variant)();
        TotalBox total;
        int holidayComputations;     // per line, with STAT also counted
    };
    // The windows other than the in-patient one compute a counted surcharge in its block and
    // again as a single.
    const Case cases[] = {{"in", &inPatientVariant, TotalBox::Total, 1},
                          {"out", &outPatientVariant, TotalBox::Total, 2},
                          {"assess", &assessmentVariant, TotalBox::Gross, 2},
                          {"account", &chargeAccountVariant, TotalBox::Total, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PricingTestWindow w(c.variant());
        w.show();
        addLine(w, 1, "1000.00");
        addLine(w, 2, "500.00");
        w.engine().settings().Stat = {markupValue(0.1), "*"};
        // An operator nobody knows shows its message each time its surcharge is computed, which
        // counts the recomputations.
        w.engine().settings().Holiday = {markupValue(50), "?"};

        QTest::keyClick(w.chkStat, Qt::Key_Space);
        EXPECT_EQ(amount(w, 1), "1100.00");
        EXPECT_EQ(amount(w, 2), "550.00");
        EXPECT_EQ(w.totalBox(c.total)->text(), "1650.00");

        // Each line meets the unknown operator once per computation of its holiday surcharge: a
        // second recomputation for the same tick would show every message again.
        for (int i = 0; i < 2 * c.holidayComputations; ++i)
            frame().messages.expect(MarkupCalculator::UnknownOperatorMessage);
        QTest::keyClick(w.chkHoliday, Qt::Key_Space);
        frame().messages.verify();
        // Unticked, the holiday surcharge is no longer computed at all.
        QTest::keyClick(w.chkHoliday, Qt::Key_Space);
        EXPECT_FALSE(w.chkHoliday->isChecked());
        // Code that sets a box to the value it has changes nothing.
        w.chkHoliday->setChecked(false);

        QTest::keyClick(w.chkStat, Qt::Key_Space);
        EXPECT_EQ(amount(w, 1), "1000.00");
        EXPECT_EQ(w.totalBox(c.total)->text(), "1500.00");
    }
}
