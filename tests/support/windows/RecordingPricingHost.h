#pragma once
#include "pricing/PricingHost.h"

#include <QStringList>
#include <array>
#include <map>

// A window for the pricing engine without widgets: boxes ticked by the test, total boxes and
// messages recorded.
class RecordingPricingHost : public pricing::PricingHost
{
public:
    bool box(pricing::Box box) const override { return boxes[std::size_t(box)]; }
    void setTotalBox(pricing::TotalBox box, const QString &text) override { totals[box] = text; }
    core::Answer ask(const core::Prompt &prompt) override
    {
        messages << prompt.text;
        return core::Answer::Ok;
    }

    void tick(pricing::Box box, bool on = true) { boxes[std::size_t(box)] = on; }
    QString total(pricing::TotalBox box = pricing::TotalBox::Total) const
    {
        const auto found = totals.find(box);
        return found == totals.end() ? QString() : found->second;
    }

    std::array<bool, 4> boxes{};
    std::map<pricing::TotalBox, QString> totals;
    QStringList messages;
};
