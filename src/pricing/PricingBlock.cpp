#include "pricing/PricingBlock.h"

#include <array>

namespace pricing {

namespace {

using S = PriceStepId;
using C = PricingBlock::Classification;
using R = PricingBlock::RoomRateSource;

const std::vector<PriceStepId> FullSteps = {S::C4, S::C5, S::C6, S::C7, S::C8, S::C9, S::C10};

// A section with an exam master of its own: its form, its revenue code and its exam block.
struct Section
{
    const char *form;
    const char *revenue;
    PricingBlock exams;
};

const std::array<Section, 4> Sections = {{
    // The CT block decides the sponsored-patient rate before the HMO tests and has no company
    // mark-up step.
    {"CTSCAN", "CT",
     {"CT exams", 14, false, "CTExam", C::FromRecordOrA, R::PriceList, {S::C4, S::C5, S::C9, S::C6, S::C8, S::C10}}},
    {"XRAY", "XR", {"X-ray exams", 29, false, "XRAYExam", C::FromRecord, R::PriceList, FullSteps}},
    {"ULTRA", "US", {"Ultrasound exams", 27, false, "ULTRAExam", C::FromRecord, R::PriceList, FullSteps}},
    {"NUCLEAR", "NU", {"Nuclear medicine exams", 20, false, "NuclearExam", C::AlwaysA, R::PriceList, FullSteps}},
}};

const PricingBlock OtherRevenueFull{"Other revenue", 21, true, "otherrevenue", C::AlwaysA, R::OtherRevenue,
                                    FullSteps};
const PricingBlock OtherRevenueShort{"Other revenue, short chain", 21, true, "otherrevenue", C::Empty,
                                     R::OtherRevenue, {S::C4, S::C10}, true};

} // namespace

const PricingBlock &chooseBlock(const QString &departmentForm, const QString &requestRevenue,
                                const QString &currentRevenueID, bool unifiedSections)
{
    for (const Section &s : Sections) {
        if (departmentForm != QLatin1String(s.form))
            continue;
        // A line of another revenue in an exam section is priced as that section's other revenue.
        return requestRevenue == QLatin1String(s.revenue) || unifiedSections ? s.exams : OtherRevenueShort;
    }
    return requestRevenue == currentRevenueID || unifiedSections ? OtherRevenueFull : OtherRevenueShort;
}

} // namespace pricing
