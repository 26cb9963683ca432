#include "shell/ProgramComponents.h"

#include "lookups/OutpatientRegistration.h"
#include "lookups/clsVodorAzivoz.h"
#include "platform/components/Components.h"
#include "platform/components/DefaultComponents.h"
#include "results/printing/ResultClasses.h"

namespace shell {

namespace {

class ProgramFactory final : public components::Factory
{
public:
    std::unique_ptr<Formulon::clsFormulon> createFormulon() override { return base().createFormulon(); }
    std::unique_ptr<Medikor::clsDrug> createDrug() override { return base().createDrug(); }
    std::unique_ptr<Findora::clsFindora> createFindora() override { return std::make_unique<clsVodorAzivoz>(); }
    std::unique_ptr<Codexa::ICDCodeSearch> createICDCodeSearch() override { return base().createICDCodeSearch(); }
    std::unique_ptr<Rolecheck::clsMain> createRolecheck() override { return base().createRolecheck(); }
    std::unique_ptr<Patifind::clsPatientSearch> createPatientSearch() override { return base().createPatientSearch(); }
    std::unique_ptr<Searchlet::clsCodeSearch> createCodeSearch() override { return base().createCodeSearch(); }
    std::unique_ptr<Reportia::clsResultEntry> createResultEntry() override { return base().createResultEntry(); }
    std::unique_ptr<Stockwell::clsInventory> createInventory() override { return base().createInventory(); }
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() override
    {
        return std::make_unique<TAVEMOClasses::ResultClasses>(&TAVEMOClasses::programMailSender);
    }
    std::unique_ptr<Ambulex::InitDLL> createRegistration() override
    {
        return std::make_unique<lookups::OutpatientRegistration>();
    }

private:
    static components::Factory &base() { return components::defaultFactory(); }
};

} // namespace

components::Factory &programFactory()
{
    static ProgramFactory factory;
    return factory;
}

} // namespace shell
