/*
 * Reads the database server's clock through the session's connection, and either returns the value
 * or stores it in the shared hand-over state.
 */
#include "core/ServerClock.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace StoredProcs {

QDate GetServerDate()
{
    return core::db().serverNow().date();
}

QDateTime GetServerDateTime()
{
    return core::db().serverNow();
}

} // namespace StoredProcs

namespace ModFunc {

void GetServerNow()
{
    core::state().handover.ServerNow = core::db().serverNow();
}

} // namespace ModFunc
