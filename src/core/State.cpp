#include "core/State.h"

#include "core/TableHandOver.h"

namespace core {

State &state()
{
    static State current;
    return current;
}

TableHandOver &tableHandOver()
{
    static TableHandOver values;
    return values;
}

void resetState()
{
    state() = State{};
    tableHandOver() = TableHandOver{};
}

db::Connection &db()
{
    return state().session.CurrentUser.db();
}

} // namespace core
