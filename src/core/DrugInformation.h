#pragma once
#include <QVariant>
#include <vector>

// The item object (`Drug`) of the drug-information component, as the shared services call it:
// members by name with positional arguments, an omitted optional argument passed as an invalid
// QVariant (not as an empty value). The component works on the session's connection.
namespace core {

class DrugInformation
{
public:
    virtual ~DrugInformation() = default;
    // True (as a Boolean or a number) when the item was found at the location.
    virtual QVariant SearchDrug(const std::vector<QVariant> &arguments) = 0;
    // Records one stock-card line; throws when it cannot.
    virtual void AppendStockCard(const std::vector<QVariant> &arguments) = 0;
};

// The component the start-up created; nullptr before. The caller keeps ownership.
DrugInformation *drugInfo();
void setDrugInfo(DrugInformation *component);

} // namespace core
