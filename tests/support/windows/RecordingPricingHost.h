#pragma once
#include "pricing/PricingHost.h"

#include <QStringList>
#include <array>
#include <map>
#include <set>

// A window for the pricing engine without widgets: boxes ticked by the test, total boxes and
// messages recorded.
class RecordingPricingHost : public pricing::PricingHost
{
public:
    bool box(pricing::Box box) const override { return boxes[std::size_t(box)]; }
    void setBox(pricing::Box box, bool ticked) override { boxes[std::size_t(box)] = ticked; }
    void setBoxEnabled(pricing::Box box, bool enabled) override
    {
        if (enabled)
            disabled.erase(box);
        else
            disabled.insert(box);
    }
    void setBoxVisible(pricing::Box box, bool visible) override
    {
        if (visible)
            hidden.erase(box);
        else
            hidden.insert(box);
    }
    void setTotalBox(pricing::TotalBox box, const QString &text) override { totals[box] = text; }
    void disableEntry() override { entryDisabled = true; }
    void closeWindow() override { closed = true; }
    void enterCell() override { ++cellEntries; }
    QString loadedRequestNum() const override { return requestNum; }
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
    std::set<pricing::Box> disabled;
    std::set<pricing::Box> hidden;
    bool entryDisabled = false;
    bool closed = false;
    int cellEntries = 0;
    QString requestNum;
};
