#pragma once
#include "core/Prompter.h"

#include <QString>

namespace pricing {

// The four condition boxes of a request window.
enum class Box { Stat, ERPatient, Holiday, Portable };
// The total boxes a window's totals go to.
enum class TotalBox { Total, Discount, NetAmount, Gross };

// What the pricing engine asks of the window it prices for. The window implements it over its
// controls; the engine never touches a widget.
class PricingHost
{
public:
    virtual ~PricingHost() = default;

    virtual bool box(Box box) const = 0;
    virtual void setTotalBox(TotalBox box, const QString &text) = 0;
    // Messages and questions; the window shows them in its message boxes.
    virtual core::Answer ask(const core::Prompt &prompt) = 0;
};

} // namespace pricing
