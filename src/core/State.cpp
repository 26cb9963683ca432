#include "core/State.h"

#include "platform/db/Error.h"

namespace core {

db::Connection &SessionUser::db() const
{
    if (!SQLConnection)
        throw db::Error(db::Error::Kind::ConnectionLost, QStringLiteral("Not connected to the database."));
    return *SQLConnection;
}

State &state()
{
    static State current;
    return current;
}

void resetState()
{
    state() = State{};
}

db::Connection &db()
{
    return state().session.CurrentUser.db();
}

} // namespace core
