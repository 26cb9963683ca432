#include "core/InventoryLinks.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace ModFunc {

bool GetInventorySwitch()
{
    const db::Recordset rs =
        core::db().query("SELECT COALESCE(KeyValue, '0') AS KeyValue FROM inventory.tbInvSwitch WHERE IDKey = '89'");
    // A value that is not a Boolean's text ("yes", say) links nothing.
    return !rs.empty() && rs.boolean(0, "KeyValue").value_or(false);
}

} // namespace ModFunc
