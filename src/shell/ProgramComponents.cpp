/*
 * Supplies a component factory that overrides three creation methods of the default one with the
 * program's own classes and inherits the rest.
 */
#include "shell/ProgramComponents.h"

#include "lookups/OutpatientRegistration.h"
#include "lookups/clsVodorAzivoz.h"
#include "platform/components/Components.h"
#include "platform/components/DefaultComponents.h"
#include "results/printing/ResultClasses.h"

namespace shell {

namespace {

class ProgramFactory final : public components::DefaultFactory
{
public:
    std::unique_ptr<Findora::clsFindora> createFindora() override { return std::make_unique<clsVodorAzivoz>(); }
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() override
    {
        return std::make_unique<TAVEMOClasses::ResultClasses>(&TAVEMOClasses::programMailSender);
    }
    std::unique_ptr<Ambulex::InitDLL> createRegistration() override
    {
        return std::make_unique<lookups::OutpatientRegistration>();
    }
};

} // namespace

components::Factory &programFactory()
{
    // Created at the first call and kept until the program ends, so callers share one factory and
    // must not delete it.
    static ProgramFactory factory;
    return factory;
}

} // namespace shell
