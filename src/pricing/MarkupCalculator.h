#pragma once
#include "pricing/ChargeField.h"
#include "pricing/MarkupSettings.h"
#include "platform/types/Money.h"

#include <optional>

namespace pricing {

class ChargeGrid;
class ChargeLine;
class ChargeLineLayout;
class PricingHost;
struct MarkupVariant;

// The department's surcharges on the lines of a request grid: each line goes back to
// Price x Quantity, the surcharge of every condition that holds is worked out into the line's
// mark-up columns, the highest mark-up limit takes the place of several of them, and the result
// is folded into the Amount. One algorithm; the window's MarkupVariant says where it differs.
class MarkupCalculator
{
public:
    MarkupCalculator(ChargeGrid &grid, const ChargeLineLayout &layout, const MarkupVariant &variant,
                     const MarkupSettings &settings, const Conditions &conditions, PricingHost &host);

    // One line priced again from Price x Quantity; a line without a code is left alone.
    void recompute(int row);

    void ClearMarkUps(int row);
    void ComputeAmountMarkup(int row);
    void ComputeHMarkUpLimit(int row);
    void ComputeBeyondRegHrsMarkUp(int row);
    void ComputeStatMarkUp(int row);
    void ComputeERPatientMarkUp(int row);
    void ComputeHolidayMarkUp(int row);
    void ComputePortable(int row);

    static const QString UnknownOperatorMessage;

private:
    ChargeLine line(int row) const;
    bool holds(const ChargeLine &line, Condition condition) const;
    bool counted(const ChargeLine &line, Condition condition) const;
    void compute(int row, Condition condition);
    void single(int row, const Markup &markup, ChargeField field);
    std::optional<Money> operatorRule(const Markup &markup, const Money &price);
    Money exemptPortable(const ChargeLine &line) const;
    void followPortable(ChargeLine &line) const;

    ChargeGrid &m_grid;
    const ChargeLineLayout &m_layout;
    const MarkupVariant &m_variant;
    const MarkupSettings &m_settings;
    const Conditions &m_conditions;
    PricingHost &m_host;
};

} // namespace pricing
