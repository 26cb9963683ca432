#pragma once
#include "platform/components/clsDrug.h"

namespace db { class Connection; }

namespace Medikor {

// Writes the stock-card line of one AppendStockCard call into inventory.tbInvStockCard, on the
// connection the component was given and so inside the caller's open transaction: a posting
// stands or falls with the save it belongs to.
//
// The positions (1-based) are those every posting of the program passes:
//   1 hospital number, 2 admission or registration number, 3 item code,
//   4 date and time as "MM/dd/yyyy HH:mm", 5 reference number, 6 quantity, 7 0, 8 amount,
//   9 acting user, 10 "PRN", 11 requested-by code, 12 location, 13 empty, 14 room, 15 0,
//   16 and 17 the inventory type, 18 empty (out-patient), "*" (PRN) or the revenue code (supply
//   request), 19 and 20 left out, 21 the request number (supply request; left out otherwise),
//   22 "O" (out-patient) or the PRN line's extra text, 23 to 30 left out, 31 the PRN line's
//   extra number as text.
// A list may end after position 18; later positions that are missing or left out are stored as
// NULL. Throws std::invalid_argument for a shorter list, a quantity or amount that is not a
// number, or a date that is not in that form.
void WriteStockCardLine(db::Connection &connection, const Arguments &arguments);

} // namespace Medikor
