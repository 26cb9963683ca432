#include "shell/Components.h"

#include "core/State.h"
#include "platform/agent/Agent.h"
#include "platform/components/Components.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Quit.h"

#include <QCoreApplication>

namespace shell {

namespace {

// The steps whose failure has a message of its own. Any other step that fails shows the
// error's own description.
enum class Step {
    None,
    CreateDrugList,
    CreateDrugInfo,
    Searcher,            // creating and setting up: CreatingSearcher
    CreateDiagnosisCodeSearch,
    CreateDeptUser,
    LoadAgentCharacters,
    ConnectDrugList,
    ConnectDrugInfo,
    CodeSearch,          // creating and setting up: CreatingCodeSearch
    ResultEntry,
};

QString failureMessage(Step step, const QString &description)
{
    switch (step) {
    case Step::CreateDrugList: return QStringLiteral("Formulon.dll is not properly registered.");
    case Step::CreateDrugInfo: return QStringLiteral("Medikor.dll is not properly registered.");
    case Step::Searcher: return QStringLiteral("Findora.dll is not properly registered.");
    case Step::CreateDiagnosisCodeSearch: return QStringLiteral("Codexa.dll is not properly registered.");
    case Step::ResultEntry: return QStringLiteral("Reportia.dll is not properly registered. ") + description;
    case Step::CreateDeptUser: return QStringLiteral("Rolecheck.dll is not properly registered.");
    case Step::LoadAgentCharacters: return QStringLiteral("Cannot Find Agent Resources (Merl_Bonz.Acs)");
    case Step::ConnectDrugList: return QStringLiteral("Problem in Formulon.Initconnection");
    case Step::ConnectDrugInfo: return QStringLiteral("Problem in DrugInfo.Initconnection");
    case Step::CodeSearch: return QStringLiteral("Problem in Createing Object Searchlet");
    case Step::None: break;
    }
    return description;
}

// Closing the main window ends the program; the start-up has nothing to go on with.
bool endProgram(const QString &message, ui::Style icon)
{
    ui::msgBox(message, ui::Ok | icon);
    ui::quit(1);
    return false;
}

// The connection, read from the session at each use as the session may change it.
db::Connection &connection()
{
    return core::db();
}

} // namespace

bool CreateComponents(agent::Agent &Agent1, agent::Character *&BonziCharacter)
{
    components::Globals &held = components::globals();
    components::Factory &factory = components::factory();
    const core::State &state = core::state();
    Step step = Step::None;
    // The components reach the session's connection through this at each use, so the one a
    // log-off closes is never used again.
    components::ConnectionSource &current = components::currentConnection();
    current = components::ConnectionSource([] { return core::state().session.CurrentUser.SQLConnection; });
    // Each guarded step names itself while it runs; an error then picks that step's message.
    // The two markers other code reads are set the same way and, like the step, stay set
    // after a failure: the program is ending.
    const auto run = [&step](Step guarded, const auto &work) {
        step = guarded;
        work();
        step = Step::None;
    };
    try {
        run(Step::CreateDrugList, [&] { held.DrugList = factory.createFormulon(); });
        run(Step::CreateDrugInfo, [&] { held.DrugInfo = factory.createDrug(); });
        held.CreatingSearcher = true;
        run(Step::Searcher, [&] { held.Searcher = factory.createFindora(); });
        held.CreatingSearcher = false;
        run(Step::CreateDiagnosisCodeSearch, [&] { held.DiagnosisCodeSearch = factory.createICDCodeSearch(); });
        run(Step::CreateDeptUser, [&] { held.DeptUser = factory.createRolecheck(); });

        held.PatientSearch = factory.createPatientSearch();
        // A patient search that cannot connect ends the start-up like its neighbours do, rather
        // than leaving every later component missing behind the user's back.
        if (!held.PatientSearch->InitConnection(connection(), QString()))
            return endProgram(QStringLiteral("Cannot load patient search."), ui::Critical);
        held.DiagnosisCodeSearch->ActiveConnection = current;

        run(Step::LoadAgentCharacters, [&] {
            Agent1.Load(QStringLiteral("merlin"), QStringLiteral("merlin.png"));
            Agent1.Load(QStringLiteral("Bonzi"), QStringLiteral("Bonzi.png"));
            BonziCharacter = &Agent1.Characters(QStringLiteral("Bonzi"));
        });

        bool connected = true;
        run(Step::ConnectDrugList, [&] { connected = held.DrugList->InitConnection(connection()); });
        if (!connected)
            return endProgram(QStringLiteral("Cannot load supplies list."), ui::Critical);
        run(Step::ConnectDrugInfo, [&] { connected = held.DrugInfo->InitConnect(connection()); });
        if (!connected)
            return endProgram(QStringLiteral("Cannot load supplies information."), ui::Critical);

        held.CreatingSearcher = true;
        run(Step::Searcher, [&] {
            Findora::clsFindora &searcher = *held.Searcher;
            searcher.Initialize_Classes();
            searcher.InitConnection = current;
            searcher.Hospital = state.hospital.HospitalName;
            searcher.RevenueID = state.department.CurrentRevenueID;
        });
        held.CreatingSearcher = false;

        held.CreatingCodeSearch = true;
        run(Step::CodeSearch, [&] {
            held.CodeSearch = factory.createCodeSearch();
            Searchlet::clsCodeSearch &codeSearch = *held.CodeSearch;
            codeSearch.MTS_Server = state.hospital.CodeSearchMtsServer;
            codeSearch.SearchMode = true;
            codeSearch.CompanyName = state.hospital.HospitalName;
            codeSearch.Initialize_Classes();
            codeSearch.Connection = current;
        });
        held.CreatingCodeSearch = false;

        const core::SessionUser &CurrentUser = state.session.CurrentUser;
        if (state.ris.RisResultEntryComponent) {
            run(Step::ResultEntry, [&] {
                held.ResultEntryComponent = factory.createResultEntry();
                Reportia::clsResultEntry &resultEntry = *held.ResultEntryComponent;
                resultEntry.DataConnection = &CurrentUser;
                resultEntry.UserID = CurrentUser.employeecode;
                resultEntry.RevenueID = state.department.CurrentRevenueID;
                resultEntry.HospitalName = state.hospital.HospitalName;
                resultEntry.HospitalAddress = state.hospital.HospitalAddress;
            });
        }

        if (state.ris.RisInventoryMenu && state.rights.RightInventory) {
            held.InventoryComponent = factory.createInventory();
            held.InventoryComponent->setconnection(CurrentUser);
        }

        held.SharedClasses = factory.createClasses();
        held.SharedClasses->EXEPath = QCoreApplication::applicationDirPath();
        held.SharedClasses->TAVEMOUser = &CurrentUser;
    } catch (const std::exception &error) {
        return endProgram(failureMessage(step, errors::logged(QStringLiteral("Starting the components"), error)), ui::Information);
    }
    return true;
}

} // namespace shell
