/*
 * Holds the process-wide values in function-local statics, each built on first use. resetState
 * assigns defaults into the same objects, so references already taken stay valid.
 */
#include "core/State.h"

#include "core/SiteLines.h"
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

SiteLines &siteLines()
{
    static SiteLines lines;
    return lines;
}

void resetState()
{
    state() = State{};
    tableHandOver() = TableHandOver{};
    siteLines() = SiteLines{};
}

db::Connection &db()
{
    return state().session.CurrentUser.db();
}

} // namespace core
