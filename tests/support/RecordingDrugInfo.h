#pragma once
#include "platform/components/Components.h"

#include <memory>
#include <vector>

// The drug information component for tests: keeps every search and stock-card line it is
// given, in order, and finds an item only when told to; the test writes what the found item
// holds into its fields (DrugName, Invent...).
class RecordingDrugInfo final : public Medikor::clsDrug
{
public:
    class Item final : public Medikor::DrugItem
    {
    public:
        bool SearchDrug(const Medikor::Arguments &arguments) override
        {
            searches.push_back(arguments);
            return found;
        }
        void AppendStockCard(const Medikor::Arguments &arguments) override { stockCards.push_back(arguments); }

        bool found = false;
        std::vector<Medikor::Arguments> searches;
        std::vector<Medikor::Arguments> stockCards;
    };

    // Makes one and puts it in the program's components (the test frame drops it after the test).
    static Item &install()
    {
        auto component = std::make_unique<RecordingDrugInfo>();
        Item &item = component->m_item;
        components::globals().DrugInfo = std::move(component);
        return item;
    }

    bool InitConnect(db::Connection &) override { return true; }
    Medikor::DrugItem &Drug() override { return m_item; }

private:
    Item m_item;
};
