#pragma once
#include "platform/components/Components.h"

namespace components {

// The program's own components. They answer what their callers rely on while the windows that
// complete them are still to come: searches find nothing (except the searcher's out-patient
// registrations), and a member that would have to do work it cannot do yet raises Error, so
// nothing is reported as done that was not.
Factory &defaultFactory();

// Makes the program's own components; the program and tests derive from it to make only some of
// them otherwise.
class DefaultFactory : public Factory
{
public:
    std::unique_ptr<Formulon::clsFormulon> createFormulon() override;
    std::unique_ptr<Medikor::clsDrug> createDrug() override;
    std::unique_ptr<Findora::clsFindora> createFindora() override;
    std::unique_ptr<Codexa::ICDCodeSearch> createICDCodeSearch() override;
    std::unique_ptr<Rolecheck::clsMain> createRolecheck() override;
    std::unique_ptr<Patifind::clsPatientSearch> createPatientSearch() override;
    std::unique_ptr<Searchlet::clsCodeSearch> createCodeSearch() override;
    std::unique_ptr<Reportia::clsResultEntry> createResultEntry() override;
    std::unique_ptr<Stockwell::clsInventory> createInventory() override;
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() override;
};

} // namespace components
