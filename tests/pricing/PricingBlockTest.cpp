/*
 * Checks which pricing block is picked for a department and a request, then how the engine spots a
 * code already charged and adds fees into the total. The first test calls chooseBlock directly.
 * The others put an in-patient engine over a recording host and an in-memory grid, fill lines
 * through ChargeLine with the engine's own layout, and read the answer from the call or from the
 * host.
 */
#include "pricing/ChargeLine.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingBlock.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "support/windows/RecordingPricingHost.h"

#include <gtest/gtest.h>

using namespace pricing;

TEST(PricingBlock, TheDepartmentsFormAndTheRequestsRevenueChooseTheBlock)
{
    struct Case
    {
        const char *form, *requestRevenue;
        bool unified;
        int mode;
        bool otherSection;
        const char *description;
        PricingBlock::Classification classification;
        bool shortChain;
    };
    using C = PricingBlock::Classification;
    // The section revenue passed below is RI in every row, so the MRI rows turn on whether the
    // request's revenue equals it: RI gives AlwaysA and the long chain, XR gives Empty and the
    // short one. With unified set, an XR request gets the same values as the section's own
    // request, for CTSCAN as well as for MRI.
    const Case cases[] = {
        {"CTSCAN", "CT", false, 14, false, "CTExam", C::FromRecordOrA, false},
        {"CTSCAN", "XR", false, 21, true, "otherrevenue", C::Empty, true},
        {"CTSCAN", "XR", true, 14, false, "CTExam", C::FromRecordOrA, false},
        {"XRAY", "XR", false, 29, false, "XRAYExam", C::FromRecord, false},
        {"XRAY", "", false, 21, true, "otherrevenue", C::Empty, true},
        {"ULTRA", "US", false, 27, false, "ULTRAExam", C::FromRecord, false},
        {"NUCLEAR", "NU", false, 20, false, "NuclearExam", C::AlwaysA, false},
        {"NUCLEAR", "CT", false, 21, true, "otherrevenue", C::Empty, true},
        // A section without an exam master: its own requests in full, others by the short chain.
        {"MRI", "RI", false, 21, true, "otherrevenue", C::AlwaysA, false},
        {"MRI", "XR", false, 21, true, "otherrevenue", C::Empty, true},
        {"MRI", "XR", true, 21, true, "otherrevenue", C::AlwaysA, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.requestRevenue + (c.unified ? " unified" : ""));
        const PricingBlock &b = chooseBlock(c.form, c.requestRevenue, "RI", c.unified);
        EXPECT_EQ(b.listingMode, c.mode);
        EXPECT_EQ(b.setsOtherSectionID, c.otherSection);
        EXPECT_EQ(b.descriptionField, c.description);
        EXPECT_EQ(b.classification, c.classification);
        EXPECT_EQ(b.shortChain, c.shortChain);
    }
    // The CT block decides the sponsored rate early and has no company mark-up step.
    using S = PriceStepId;
    // The vectors are compared element by element, so the order is part of the expectation: C9
    // comes before C6 and C8. The short chain below keeps just C4 and C10, the first and last of
    // these.
    EXPECT_EQ(chooseBlock("CTSCAN", "CT", "CT", false).decidingSteps,
              (std::vector<S>{S::C4, S::C5, S::C9, S::C6, S::C8, S::C10}));
    EXPECT_EQ(chooseBlock("MRI", "XR", "RI", false).decidingSteps, (std::vector<S>{S::C4, S::C10}));
}

TEST(PricingBlock, IsExamSelectedLooksAtTheOtherLinesForTheSameCodeAndDepartment)
{
    RecordingPricingHost host;
    MemoryChargeGrid grid(4, 41);
    PricingEngine engine(inPatientVariant(), host, grid);
    const auto set = [&](int row, const char *department, const char *code) {
        ChargeLine line(grid, engine.layout(), row);
        line.setText(ChargeField::Department, department);
        line.setText(ChargeField::Code, code);
    };
    set(1, "XR", "XR001");
    set(2, "CT", "XR001");
    set(3, "XR", "XR002");
    struct Case
    {
        int row;
        const char *code, *department;
        bool selected;
    };
    const Case cases[] = {
        {3, "XR001", "XR", true},
        {1, "XR001", "XR", false},      // the line itself does not count
        {3, "XR001", "US", false},
        {3, "xr001", "XR", false},      // compared exactly
        {2, "XR001", "CT", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.code + " " + c.department);
        EXPECT_EQ(engine.IsExamSelected(c.row, c.code, c.department), c.selected);
    }
}

TEST(PricingBlock, CheckCodeComparesTheTypedCodeWithTheEarlierLinesOfTheSameDepartment)
{
    RecordingPricingHost host;
    MemoryChargeGrid grid(5, 41);
    PricingEngine engine(inPatientVariant(), host, grid);
    const auto set = [&](int row, const char *department, const char *code) {
        ChargeLine line(grid, engine.layout(), row);
        line.setText(ChargeField::Department, department);
        line.setText(ChargeField::Code, code);
    };
    set(1, "XR", "XR001");
    set(2, "CT", "CT001");
    set(3, "XR", "XR002");
    set(4, "XR", "XR009");    // the entry line
    struct Case
    {
        int current;
        const char *typed;
        bool selected;
    };
    const Case cases[] = {
        {3, " XR001 ", true},     // trimmed
        {3, "CT001", false},      // under another department
        {1, "XR001", false},      // the current line itself
        {3, "XR009", false},      // only on the entry line
        {2, "CT001", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " " + c.typed);
        // Check_Code receives just the typed text; the line and department it compares with come
        // from the grid's current row, so that has to be set first.
        grid.setCurrent(c.current, 2);
        EXPECT_EQ(engine.Check_Code(c.typed), c.selected);
    }
}

TEST(PricingBlock, TheInPatientTotalsWithFeesAddTheirColumns)
{
    RecordingPricingHost host;
    MemoryChargeGrid grid(3, 41);
    PricingEngine engine(inPatientVariant(), host, grid);
    engine.reset({.itemReader = true, .itemPF = true});
    // With both fees a line is worth 100.00 + 20.00 + 5.50 = 125.50, so two lines give 251.00;
    // with the reader fee alone they give 2 x 120.00 = 240.00.
    for (const int row : {1, 2}) {
        ChargeLine line(grid, engine.layout(), row);
        line.setText(ChargeField::Amount, "100.00");
        line.setText(ChargeField::ReaderCode, "D1");
        line.setText(ChargeField::ReaderName, "DR. ONE, A");
        line.setText(ChargeField::ReaderFee, "20.00");
        line.setText(ChargeField::PFCode, "D2");
        line.setText(ChargeField::PFName, "DR. TWO, B");
        line.setText(ChargeField::PFFee, "5.50");
    }
    // A current line without a code changes nothing of the sum.
    grid.setCurrent(2, 2);
    engine.ComputeTotalWithFees();
    EXPECT_EQ(host.total(), "251.00");
    // The total is set afresh by each call: 240.00 replaces 251.00 instead of being added to it.
    engine.ComputeTotalWithReaderFee();
    EXPECT_EQ(host.total(), "240.00");
    engine.ComputeTotalWithDoctorFees();
    EXPECT_EQ(host.total(), "251.00");
}
