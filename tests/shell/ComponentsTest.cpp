/*
 * Runs shell::CreateComponents against a factory of fakes and checks what it creates, connects,
 * shows and leaves behind. The fixture fills the shared application state and installs the
 * factory; a test may then name one step to fail before it starts the components. Factory and
 * fakes hold a reference to the fixture's one Script, so creation, connection and set-up calls
 * land in a single log in the order they happen. The tests read that log, the component globals
 * and the messages and quit flag recorded by the test frame. State, factory and script must be in
 * place before the call, since start-up consults them as it runs.
 */
#include "shell/Components.h"

#include "core/State.h"
#include "platform/agent/Agent.h"
#include "platform/agent/Character.h"
#include "platform/components/Components.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Where a start-up can go wrong: a component that cannot be made, a member that raises an
// error, or a connection call that answers False.
enum class Fail {
    // The default. No step passes this value, so a script left on it never throws and its
    // connection calls answer true.
    Nothing,
    CreateDrugList,
    CreateDrugInfo,
    CreateSearcher,
    SetUpSearcher,
    CreateDiagnosisCodeSearch,
    CreateDeptUser,
    CreatePatientSearch,
    ConnectPatientSearch,
    // The three Refuses values are not passed to step() either. The connection fake compares them
    // itself after logging, so the call is recorded and returns false instead of raising an error.
    PatientSearchRefuses,
    ConnectDrugList,
    DrugListRefuses,
    ConnectDrugInfo,
    DrugInfoRefuses,
    CreateCodeSearch,
    SetUpCodeSearch,
    CreateResultEntry,
    CreateInventory,
    ConnectInventory,
    CreateClasses,
};

// Components that write what is done to them into one log, and fail where the test says.
struct Script
{
    Fail fail = Fail::Nothing;
    QStringList log;

    // Called by a fake at the start of the scripted action, with the value that would make this
    // action fail and the text to record.
    void step(Fail here, const QString &entry)
    {
        // Logged before the check, so a step that fails still leaves its entry. The log therefore
        // shows how far start-up came, including the step that stopped it.
        log.append(entry);
        // The error text matters: start-up steps without wording of their own show it to the user,
        // and the failure table below expects exactly this string.
        if (fail == here)
            throw components::Error(QStringLiteral("Class not registered"));
    }
};

// Has two ways to fail on connecting: ConnectDrugList throws out of step(), while DrugListRefuses
// lets step() pass and turns the answer into false. Start-up reports the two with different
// messages and icons.
class ScriptedDrugList final : public Formulon::clsFormulon
{
public:
    explicit ScriptedDrugList(Script &script) : m_script(script) {}
    bool InitConnection(db::Connection &) override
    {
        m_script.step(Fail::ConnectDrugList, QStringLiteral("DrugList.InitConnection"));
        return m_script.fail != Fail::DrugListRefuses;
    }
    QString ShowList(const QString &, bool, const QString &) override { return {}; }

private:
    Script &m_script;
};

// Needed because Drug() must return a reference to a real object. Its answers are inert, and
// nothing it does reaches the log.
class FakeDrugItem final : public Medikor::DrugItem
{
public:
    bool SearchDrug(const Medikor::Arguments &) override { return false; }
    void AppendStockCard(const Medikor::Arguments &) override {}
};

class FakeDrugInfo final : public Medikor::clsDrug
{
public:
    explicit FakeDrugInfo(Script &script) : m_script(script) {}
    bool InitConnect(db::Connection &) override
    {
        m_script.step(Fail::ConnectDrugInfo, QStringLiteral("DrugInfo.InitConnect"));
        return m_script.fail != Fail::DrugInfoRefuses;
    }
    Medikor::DrugItem &Drug() override { return m_drug; }

private:
    Script &m_script;
    // Held by value, so the reference handed out by Drug() stays valid as long as this object
    // lives.
    FakeDrugItem m_drug;
};

class FakeSearcher final : public Findora::clsFindora
{
public:
    explicit FakeSearcher(Script &script) : m_script(script) {}
    void Initialize_Classes() override
    {
        // The marker is read at the moment of the call, which puts its value during set-up into
        // the log. A true marker is written as 1; reading it after start-up could not show this,
        // since it is off again by then.
        m_script.step(Fail::SetUpSearcher, QStringLiteral("Searcher.Initialize_Classes CreatingSearcher=%1")
                                               .arg(components::globals().CreatingSearcher));
    }
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool PatientListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }

private:
    Script &m_script;
};

class FakePatientSearch final : public Patifind::clsPatientSearch
{
public:
    explicit FakePatientSearch(Script &script) : m_script(script) {}
    bool InitConnection(db::Connection &, const QString &option) override
    {
        // The option is quoted in the entry so that an empty one remains visible, as in
        // "PatientSearch.InitConnection ''".
        m_script.step(Fail::ConnectPatientSearch, QStringLiteral("PatientSearch.InitConnection '%1'").arg(option));
        return m_script.fail != Fail::PatientSearchRefuses;
    }

private:
    Script &m_script;
};

class ScriptedCodeSearch final : public Searchlet::clsCodeSearch
{
public:
    explicit ScriptedCodeSearch(Script &script) : m_script(script) {}
    // The code search reads its settings when it prepares, so they must be in place by then.
    void Initialize_Classes() override
    {
        m_script.step(Fail::SetUpCodeSearch,
                      QStringLiteral("CodeSearch.Initialize_Classes MTS_Server='%1' SearchMode=%2 CompanyName=%3 "
                                     "CreatingCodeSearch=%4")
                          .arg(MTS_Server)
                          .arg(SearchMode)
                          .arg(CompanyName)
                          .arg(components::globals().CreatingCodeSearch));
    }
    bool SearchListing(QString &, int) override { return false; }

private:
    Script &m_script;
};

class FakeResultEntry final : public Reportia::clsResultEntry
{
public:
    void ShowResultEntry() override {}
};

class FakeInventory final : public Stockwell::clsInventory
{
public:
    explicit FakeInventory(Script &script) : m_script(script) {}
    void setconnection(const core::SessionUser &session) override
    {
        // Comes before the assignment, so with Fail::ConnectInventory the error leaves session
        // null.
        m_script.step(Fail::ConnectInventory, QStringLiteral("InventoryComponent.setconnection"));
        // Keeps the address, not a copy, so a test can check that the shared CurrentUser itself
        // was passed. The this-> is required because the parameter hides the member of the same
        // name.
        this->session = &session;
    }
    void Adjust() override {}
    const core::SessionUser *session = nullptr;

private:
    Script &m_script;
};

class FakeClasses final : public TAVEMOClasses::clsTAVEMO
{
public:
    void OpenMainReport(QString &, const QString &, const QVariantList &) override {}
    void AddAttachement(QString &) override {}
    void EMAIL(QString &, QString &, QString &, QString &) override {}
};

// Stands in for the real component factory. Its create methods go through made(), which gives each
// creation a log entry and a point of failure; fakes that log later calls are also handed the
// script.
class ScriptedFactory final : public components::Factory
{
public:
    explicit ScriptedFactory(Script &script) : m_script(script) {}

    std::unique_ptr<Formulon::clsFormulon> createFormulon() override
    {
        return made<ScriptedDrugList>(Fail::CreateDrugList, "DrugList", m_script);
    }
    std::unique_ptr<Medikor::clsDrug> createDrug() override
    {
        return made<FakeDrugInfo>(Fail::CreateDrugInfo, "DrugInfo", m_script);
    }
    std::unique_ptr<Findora::clsFindora> createFindora() override
    {
        return made<FakeSearcher>(Fail::CreateSearcher, "Searcher", m_script);
    }
    std::unique_ptr<Codexa::ICDCodeSearch> createICDCodeSearch() override
    {
        // Builds the component class itself instead of a fake, without a script. Its creation is
        // the one thing logged about it, and the test reads its ActiveConnection directly.
        return made<Codexa::ICDCodeSearch>(Fail::CreateDiagnosisCodeSearch, "DiagnosisCodeSearch");
    }
    std::unique_ptr<Rolecheck::clsMain> createRolecheck() override
    {
        // A local class is enough here, because the object is used through its base pointer and
        // ShowMain has nothing to record.
        struct DeptUser final : Rolecheck::clsMain
        {
            void ShowMain() override {}
        };
        return made<DeptUser>(Fail::CreateDeptUser, "DeptUser");
    }
    std::unique_ptr<Patifind::clsPatientSearch> createPatientSearch() override
    {
        return made<FakePatientSearch>(Fail::CreatePatientSearch, "PatientSearch", m_script);
    }
    std::unique_ptr<Searchlet::clsCodeSearch> createCodeSearch() override
    {
        return made<ScriptedCodeSearch>(Fail::CreateCodeSearch, "CodeSearch", m_script);
    }
    std::unique_ptr<Reportia::clsResultEntry> createResultEntry() override
    {
        return made<FakeResultEntry>(Fail::CreateResultEntry, "ResultEntryComponent");
    }
    std::unique_ptr<Stockwell::clsInventory> createInventory() override
    {
        return made<FakeInventory>(Fail::CreateInventory, "InventoryComponent", m_script);
    }
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() override
    {
        return made<FakeClasses>(Fail::CreateClasses, "SharedClasses");
    }

private:
    // The arguments are taken as lvalue references so the fake binds to the fixture's own Script.
    // A copy would collect entries that the test never sees. With no extra arguments the pack is
    // empty and the object is default constructed.
    template <class C, class... Args> std::unique_ptr<C> made(Fail here, const char *name, Args &...args)
    {
        // Runs before the object is built. With Fail::CreateDrugList, for example, "create
        // DrugList" is logged, the error is thrown, and no ScriptedDrugList ever exists.
        m_script.step(here, QStringLiteral("create %1").arg(QLatin1String(name)));
        return std::make_unique<C>(args...);
    }

    Script &m_script;
};

class StartUpComponents : public ::testing::Test
{
protected:
    StartUpComponents()
    {
        // The values differ from one another, so a later check can tell if start-up put one into
        // the wrong field, such as the address in place of the name.
        core::State &state = core::state();
        state.session.CurrentUser.SQLConnection = &m_database.db();
        state.session.CurrentUser.employeecode = QStringLiteral("E0417");
        state.hospital.HospitalName = QStringLiteral("General Hospital");
        state.hospital.HospitalAddress = QStringLiteral("1 Main Street");
        state.department.CurrentRevenueID = QStringLiteral("XR");
        // Passed by address, so the factory has to outlive its use by start-up; as a fixture
        // member it lasts for the whole test body.
        components::setFactory(&m_factory);
    }

    bool create() { return shell::CreateComponents(m_agent, m_bonzi); }

    // Every component and both settings that add the optional two.
    void allOptionalComponents()
    {
        core::state().ris.RisResultEntryComponent = true;
        // The inventory needs this menu setting and the right below together, whereas result entry
        // depends on its one setting alone.
        core::state().ris.RisInventoryMenu = true;
        core::state().rights.RightInventory = true;
    }

    // Declaration order counts here: m_database is built from m_catalog, and m_factory binds to
    // m_script, so each source has to come before its user. The constructor body can use them
    // because members are initialised first.
    db::Catalog m_catalog;
    TestDatabase m_database{m_catalog};
    Script m_script;
    ScriptedFactory m_factory{m_script};
    agent::Agent m_agent;
    agent::Character *m_bonzi = nullptr;
};

TEST_F(StartUpComponents, CreatesEveryComponentInOrderAndGivesEachItsValues)
{
    allOptionalComponents();

    // An ASSERT, because the checks further down dereference component pointers that a failed
    // start-up could have left null.
    ASSERT_TRUE(create());

    // Comparing the whole list catches a missing, extra or misplaced call. Note that the searcher
    // is created third but set up only after the patient search, drug list and drug info are
    // connected, while the code search is set up right after its creation.
    EXPECT_EQ(m_script.log, QStringList({
                                QStringLiteral("create DrugList"),
                                QStringLiteral("create DrugInfo"),
                                QStringLiteral("create Searcher"),
                                QStringLiteral("create DiagnosisCodeSearch"),
                                QStringLiteral("create DeptUser"),
                                QStringLiteral("create PatientSearch"),
                                QStringLiteral("PatientSearch.InitConnection ''"),
                                QStringLiteral("DrugList.InitConnection"),
                                QStringLiteral("DrugInfo.InitConnect"),
                                QStringLiteral("Searcher.Initialize_Classes CreatingSearcher=1"),
                                QStringLiteral("create CodeSearch"),
                                QStringLiteral("CodeSearch.Initialize_Classes MTS_Server='' SearchMode=1 "
                                               "CompanyName=General Hospital CreatingCodeSearch=1"),
                                QStringLiteral("create ResultEntryComponent"),
                                QStringLiteral("create InventoryComponent"),
                                QStringLiteral("InventoryComponent.setconnection"),
                                QStringLiteral("create SharedClasses"),
                            }));
    EXPECT_FALSE(frame().quit.quitCalled());

    const components::Globals &held = components::globals();
    const core::SessionUser &CurrentUser = core::state().session.CurrentUser;
    // These checks compare addresses, so an equal but separate connection or user object would not
    // pass.
    EXPECT_EQ(held.DiagnosisCodeSearch->ActiveConnection.get(), &m_database.db());
    EXPECT_EQ(held.Searcher->InitConnection.get(), &m_database.db());
    EXPECT_EQ(held.Searcher->Hospital, QStringLiteral("General Hospital"));
    EXPECT_EQ(held.Searcher->RevenueID, QStringLiteral("XR"));
    EXPECT_EQ(held.CodeSearch->Connection.get(), &m_database.db());
    EXPECT_EQ(held.ResultEntryComponent->DataConnection, &CurrentUser);
    EXPECT_EQ(held.ResultEntryComponent->UserID, QStringLiteral("E0417"));
    EXPECT_EQ(held.ResultEntryComponent->RevenueID, QStringLiteral("XR"));
    EXPECT_EQ(held.ResultEntryComponent->HospitalName, QStringLiteral("General Hospital"));
    EXPECT_EQ(held.ResultEntryComponent->HospitalAddress, QStringLiteral("1 Main Street"));
    // The cast holds because ScriptedFactory made this object as a FakeInventory; the session
    // pointer exists in the fake, not in the interface.
    EXPECT_EQ(static_cast<const FakeInventory &>(*held.InventoryComponent).session, &CurrentUser);
    EXPECT_EQ(held.SharedClasses->EXEPath, QCoreApplication::applicationDirPath());
    EXPECT_EQ(held.SharedClasses->TAVEMOUser, &CurrentUser);
    // Both markers were logged as 1 during set-up, so being off here proves that start-up cleared
    // them after success.
    EXPECT_FALSE(held.CreatingSearcher);
    EXPECT_FALSE(held.CreatingCodeSearch);

    EXPECT_TRUE(m_agent.isLoaded(QStringLiteral("merlin")));
    ASSERT_NE(m_bonzi, nullptr);
    EXPECT_EQ(m_bonzi->Name(), QStringLiteral("Bonzi"));
}

TEST_F(StartUpComponents, ResultEntryAndInventoryComeOnlyUnderTheirSettingsAndRight)
{
    struct Case
    {
        // The first three flags are the input, the two below the expected presence. In the last
        // row menu and right are both on, so the inventory appears although result entry stays
        // away.
        bool resultEntrySetting, inventoryMenu, inventoryRight;
        bool resultEntry, inventory;
    };
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, false},
        {false, true, false, false, false},   // the menu is on but the start-up user lacks the right
        {false, false, true, false, false},
        {false, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.resultEntrySetting << c.inventoryMenu << c.inventoryRight);
        // Without this a component from the previous row could remain: the second row creates
        // result entry, and the third expects it to be null.
        components::reset();
        // All three flags are written in each pass, so no row inherits a setting from the one
        // before.
        core::state().ris.RisResultEntryComponent = c.resultEntrySetting;
        core::state().ris.RisInventoryMenu = c.inventoryMenu;
        core::state().rights.RightInventory = c.inventoryRight;
        agent::Agent agent;
        agent::Character *bonzi = nullptr;

        ASSERT_TRUE(shell::CreateComponents(agent, bonzi));
        EXPECT_EQ(components::globals().ResultEntryComponent != nullptr, c.resultEntry);
        EXPECT_EQ(components::globals().InventoryComponent != nullptr, c.inventory);
        EXPECT_NE(components::globals().SharedClasses, nullptr);
    }
}

TEST_F(StartUpComponents, FailingStepShowsItsMessageAndEndsTheProgram)
{
    struct Case
    {
        Fail fail;
        const char *message;
        // In the table a thrown error goes with Information and a connection call that answers
        // false goes with Critical.
        ui::Style icon;
    };
    const Case cases[] = {
        {Fail::CreateDrugList, "Formulon.dll is not properly registered.", ui::Information},
        {Fail::CreateDrugInfo, "Medikor.dll is not properly registered.", ui::Information},
        {Fail::CreateSearcher, "Findora.dll is not properly registered.", ui::Information},
        {Fail::SetUpSearcher, "Findora.dll is not properly registered.", ui::Information},
        {Fail::CreateDiagnosisCodeSearch, "Codexa.dll is not properly registered.", ui::Information},
        {Fail::CreateDeptUser, "Rolecheck.dll is not properly registered.", ui::Information},
        // Steps without a message of their own show the error's description.
        {Fail::CreatePatientSearch, "Class not registered", ui::Information},
        {Fail::ConnectPatientSearch, "Class not registered", ui::Information},
        {Fail::PatientSearchRefuses, "Cannot load patient search.", ui::Critical},
        {Fail::ConnectDrugList, "Problem in Formulon.Initconnection", ui::Information},
        {Fail::DrugListRefuses, "Cannot load supplies list.", ui::Critical},
        {Fail::ConnectDrugInfo, "Problem in DrugInfo.Initconnection", ui::Information},
        {Fail::DrugInfoRefuses, "Cannot load supplies information.", ui::Critical},
        {Fail::CreateCodeSearch, "Problem in Createing Object Searchlet", ui::Information},
        {Fail::SetUpCodeSearch, "Problem in Createing Object Searchlet", ui::Information},
        {Fail::CreateResultEntry, "Reportia.dll is not properly registered. Class not registered", ui::Information},
        {Fail::CreateInventory, "Class not registered", ui::Information},
        {Fail::ConnectInventory, "Class not registered", ui::Information},
        {Fail::CreateClasses, "Class not registered", ui::Information},
    };
    // The rows for result entry and inventory depend on this; with those settings off, start-up
    // would never reach the step that is meant to fail.
    allOptionalComponents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        components::reset();
        // Assigns into the existing object instead of replacing it, so the factory's reference
        // stays valid while the failure point changes and the log starts empty.
        m_script = Script{c.fail, {}};
        // A fresh recorder, otherwise the quit of an earlier row would satisfy the check for this
        // one.
        frame().quit = QuitRecorder{};
        agent::Agent agent;
        agent::Character *bonzi = nullptr;
        // Has to be announced before the call, because the message is shown while start-up is
        // running.
        frame().messages.expect(QString::fromLatin1(c.message));

        EXPECT_FALSE(shell::CreateComponents(agent, bonzi));

        // Guards the back() below, which is undefined on an empty list.
        ASSERT_FALSE(frame().messages.shown().empty());
        const ui::Message &shown = frame().messages.shown().back();
        EXPECT_EQ(shown.text, QString::fromLatin1(c.message));
        EXPECT_EQ(shown.icon(), c.icon);
        EXPECT_EQ(shown.buttons(), ui::Ok);
        EXPECT_EQ(shown.title, QString::fromLatin1(ui::ProgramTitle));
        EXPECT_TRUE(frame().quit.quitCalled());
        // Nothing after the failing step runs.
        if (c.fail != Fail::CreateClasses) {
            // SharedClasses is the last component created, so finding it null shows that start-up
            // stopped early. The row where its own creation fails is left out, as no later step
            // exists to check.
            EXPECT_EQ(components::globals().SharedClasses, nullptr);
        }
    }
}

TEST_F(StartUpComponents, MissingCharacterPicturesEndTheProgramBeforeTheSuppliesConnect)
{
    QTemporaryDir empty;
    // The folder has just been created and holds no files, so the character cannot be loaded. It
    // is removed when the QTemporaryDir goes out of scope, after the checks.
    m_agent.setCharacterFolder(empty.path());
    frame().messages.expect(QStringLiteral("Cannot Find Agent Resources (Merl_Bonz.Acs)"));

    EXPECT_FALSE(create());

    EXPECT_TRUE(frame().quit.quitCalled());
    EXPECT_EQ(m_bonzi, nullptr);
    // Together with the null character this fixes the order: the pictures are needed before the
    // drug list is connected, so a failure there leaves the connection untried.
    EXPECT_FALSE(m_script.log.contains(QStringLiteral("DrugList.InitConnection")));
}

TEST_F(StartUpComponents, MarkerOfAFailedSearcherSetUpStaysOn)
{
    m_script.fail = Fail::SetUpSearcher;
    frame().messages.expect(QStringLiteral("Findora.dll is not properly registered."));

    EXPECT_FALSE(create());

    // The counterpart of the successful run, where the marker ends up off. Here the error leaves
    // Initialize_Classes while the marker is on, and it must still be on after CreateComponents
    // has returned false.
    EXPECT_TRUE(components::globals().CreatingSearcher);
}

} // namespace
