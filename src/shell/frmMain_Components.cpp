// The in-house components the main window creates once at start-up, and the connection they are
// given again after a log-off.
#include "shell/frmMain.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/errors/DiagnosticLog.h"
#include "shell/Components.h"

// A component that cannot be made has said so; the program ends.
void frmMain::CreateComponents()
{
    if (!shell::CreateComponents(*Agent1, BonziCharacter)) {
        m_exitCode = 1;
        Unload();
    }
}

// The searches read the session's connection at each use; the components whose members the
// Parts give a connection are told of the new session's.
void frmMain::ReconnectComponents()
{
    components::Globals &held = components::globals();
    db::Connection &connection = core::db();
    const auto refused = [](const char *component) {
        errors::log(QStringLiteral("log-in"), QStringLiteral("%1 refused the new connection").arg(QLatin1String(component)));
    };
    if (held.PatientSearch && !held.PatientSearch->InitConnection(connection, QString()))
        refused("PatientSearch");
    if (held.DrugList && !held.DrugList->InitConnection(connection))
        refused("DrugList");
    if (held.DrugInfo && !held.DrugInfo->InitConnect(connection))
        refused("DrugInfo");
    if (held.InventoryComponent)
        held.InventoryComponent->setconnection(core::state().session.CurrentUser);
}
