#pragma once
#include <QString>
#include <vector>

namespace pricing {

// The deciding steps of the price chain, in the other-revenue block's order; a block lists the
// ones it runs, in its own order.
enum class PriceStepId { C4, C5, C6, C7, C8, C9, C10 };

// One block of the exam price chain, chosen by the current department's form: where its code is
// searched, what it writes, and which deciding steps it runs.
struct PricingBlock
{
    // Where a room class's rate comes from when no earlier step decided the price.
    enum class RoomRateSource { PriceList, OtherRevenue };
    // The classification the line gets.
    enum class Classification { FromRecord, FromRecordOrA, AlwaysA, Empty };

    QString name;
    int listingMode = 21;                 // the code search's mode
    bool setsOtherSectionID = true;       // other-revenue items of the department's section
    QString descriptionField;             // the record's field the Exam column takes
    Classification classification = Classification::AlwaysA;
    RoomRateSource roomRate = RoomRateSource::OtherRevenue;
    std::vector<PriceStepId> decidingSteps;
    bool shortChain = false;
};

// F6: the block for the department's form, by whether the line is the section's own (the request
// revenue copy names the section, or sections are unified). Forms without an exam master of their
// own price their department's other-revenue items in full when the request came from the current
// department, else by the short chain.
const PricingBlock &chooseBlock(const QString &departmentForm, const QString &requestRevenue,
                                const QString &currentRevenueID, bool unifiedSections);

} // namespace pricing
