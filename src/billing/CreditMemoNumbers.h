#pragma once
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace billing {

// The next credit-memo advice number, advanced in the statement that reads it inside the caller's
// transaction (a failed save gives it back). None when the counter row is missing.
std::optional<QString> takeCreditMemoNumber(db::Connection &connection);

} // namespace billing
