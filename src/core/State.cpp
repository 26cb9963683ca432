#include "core/State.h"

namespace core {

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
