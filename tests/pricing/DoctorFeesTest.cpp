/*
 * Runs ValidateDoctorFee on one charge line for each of the four window variants and checks what
 * the line holds afterwards. The doctor comes from FakeCodeSearch, whose callback fills the record
 * when a search succeeds. The line is given old values first, which shows both what a found doctor
 * replaces and that a miss leaves the line alone.
 */
#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "support/FakeCodeSearch.h"
#include "support/windows/RecordingPricingHost.h"

#include <gtest/gtest.h>

using namespace pricing;
using F = ChargeField;

TEST(DoctorFees, ADoctorFoundBecomesTheLineInEachWindowsWords)
{
    struct Case
    {
        const PricingVariant &(*variant)();
        const char *criteria;
        bool found;
        const char *description, *amount, *canEdit;
        bool searchMode;
    };
    const Case cases[] = {
        {&inPatientVariant, "D2", true, "DR. SANTOS, JOSE", "", "Y", false},
        {&outPatientVariant, "D2", true, "PROF. FEE: DR. SANTOS, JOSE", "", "Y", true},
        // The assessment's Can Edit is its fixed-price column.
        {&assessmentVariant, "D2", true, "PROF. FEE: DR. SANTOS, JOSE", "", "Y", true},
        {&chargeAccountVariant, "D2", true, "PROF. FEE: DR. SANTOS, JOSE", "300.00", "N", true},
        // Not found: the line stays as it was.
        {&inPatientVariant, "D9", false, "OLD", "300.00", "N", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant().name.toStdString() + " " + c.criteria);
        RecordingPricingHost host;
        FakeCodeSearch search;
        // Only D2 has an answer, so the D9 case takes the not-found path.
        search.answers[{Searchlet::clsCodeSearch::Doctors, "D2"}] = {true, false, [](FakeCodeSearch &s) {
            s.DoctorRecord = {"D2", "SANTOS", "JOSE", ""};
        }};
        MemoryChargeGrid grid(2, ChargeLineLayout(c.variant().layout, {}).cols());
        PricingEngine engine(c.variant(), host, grid, {.codeSearch = &search});
        ChargeLine line(grid, engine.layout(), 1);
        line.setText(F::Department, "MD");
        line.setText(F::Description, "OLD");
        // Price 300.00 and quantity 2 differ from the empty price and the quantity of 1 that a
        // found doctor leaves, so an untouched cell would show.
        line.setText(F::Price, "300.00");
        line.setText(F::Quantity, "2");
        line.setText(F::Amount, "300.00");
        line.setText(F::CanEdit, "N");
        grid.setCurrent(1, 2);

        QString criteria = c.criteria;
        EXPECT_EQ(engine.ValidateDoctorFee(criteria), c.found);
        EXPECT_EQ(line.text(F::Description), c.description);
        EXPECT_EQ(line.text(F::Amount), c.amount);
        EXPECT_EQ(line.text(F::CanEdit), c.canEdit);
        EXPECT_EQ(line.text(F::Price), c.found ? "" : "300.00");
        EXPECT_EQ(line.text(F::Quantity), c.found ? "1" : "2");
        EXPECT_EQ(search.SearchMode, c.searchMode);
        // ASSERT rather than EXPECT, because calls[0] on the next line must not be read from an
        // empty list.
        ASSERT_EQ(search.calls.size(), 1u);
        EXPECT_EQ(search.calls[0].kind, Searchlet::clsCodeSearch::Doctors);
    }
}
