#pragma once
#include "platform/components/Error.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/components/InitDLL.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsFindora.h"
#include "platform/components/clsFormulon.h"
#include "platform/components/clsInventory.h"
#include "platform/components/clsMain.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/components/clsResultEntry.h"
#include "platform/components/clsTAVEMO.h"

#include <memory>

namespace components {

// The in-house components, created once at start-up and kept until the program ends. Each is
// empty until the start-up creates it; the result-entry and inventory components stay empty
// when their settings leave them out.
struct Globals
{
    std::unique_ptr<Formulon::clsFormulon> DrugList;
    std::unique_ptr<Medikor::clsDrug> DrugInfo;
    std::unique_ptr<Findora::clsFindora> Searcher;
    std::unique_ptr<Codexa::ICDCodeSearch> DiagnosisCodeSearch;
    std::unique_ptr<Rolecheck::clsMain> DeptUser;
    std::unique_ptr<Patifind::clsPatientSearch> PatientSearch;
    std::unique_ptr<Searchlet::clsCodeSearch> CodeSearch;
    std::unique_ptr<Reportia::clsResultEntry> ResultEntryComponent;
    std::unique_ptr<Stockwell::clsInventory> InventoryComponent;
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> SharedClasses;
    // Made anew at each press of a pick list's "Register New Patient" button, not at start-up.
    std::unique_ptr<Ambulex::InitDLL> RegistrationComponent;

    // True while the searcher, and the code search, are being created and set up. The result
    // editor's error handling reads the first.
    bool CreatingSearcher = false;
    bool CreatingCodeSearch = false;
};

Globals &globals();
// The session's connection of the moment, installed by the program's start-up. The components
// read their connection through it at each use and keep none of their own.
ConnectionSource &currentConnection();
// Drops every component (at the end of the program, and before each test).
void reset();

// The component, or Error naming it when the start-up never created it.
template <class C> C &required(const std::unique_ptr<C> &component)
{
    if (!component)
        throw Error(QStringLiteral("The component %1 has not been created.").arg(QLatin1String(C::ProgID)));
    return *component;
}

// Makes the components, one member per class. Each throws Error when its component cannot be
// made. The start-up creates them through factory(); tests install one that fails where they
// want it to.
class Factory
{
public:
    virtual ~Factory() = default;
    virtual std::unique_ptr<Formulon::clsFormulon> createFormulon() = 0;
    virtual std::unique_ptr<Medikor::clsDrug> createDrug() = 0;
    virtual std::unique_ptr<Findora::clsFindora> createFindora() = 0;
    virtual std::unique_ptr<Codexa::ICDCodeSearch> createICDCodeSearch() = 0;
    virtual std::unique_ptr<Rolecheck::clsMain> createRolecheck() = 0;
    virtual std::unique_ptr<Patifind::clsPatientSearch> createPatientSearch() = 0;
    virtual std::unique_ptr<Searchlet::clsCodeSearch> createCodeSearch() = 0;
    virtual std::unique_ptr<Reportia::clsResultEntry> createResultEntry() = 0;
    virtual std::unique_ptr<Stockwell::clsInventory> createInventory() = 0;
    virtual std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() = 0;
    // The registration component; a factory that has none raises Error.
    virtual std::unique_ptr<Ambulex::InitDLL> createRegistration();
};

Factory &factory();
// Installs the factory; nullptr goes back to the program's own components. Returns the one it
// replaces. The caller keeps ownership.
Factory *setFactory(Factory *factory);

} // namespace components
