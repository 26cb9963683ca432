#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

// The bounds of what one charge line may carry, tested before a save takes a number or writes a
// row. A refusal names the line and the cell.
namespace core {

// The largest amount a charge may carry: fifteen significant digits with the cents, which both
// backends keep to the cent (the embedded file stores an amount as a binary double, the server
// as numeric(19,4)), and far below the range of `Money` itself, so that a slip's sum cannot
// overflow it.
inline constexpr Money LargestChargeAmount = Money::fromCents(999'999'999'999'999);

// The largest quantity of one line when the setting names none.
inline constexpr int DefaultLargestQuantity = 999;

// The largest quantity of one line: feature setting 52 ("Largest quantity") when it holds a
// whole number of at least 1, else DefaultLargestQuantity.
int largestQuantity(db::Connection &connection);

// A quantity is a whole number from 1 to `largest`; an empty cell is no quantity and is left to
// the save's own test for a missing one.
std::optional<QString> quantityRefusal(int line, const QString &cell, const QString &text, int largest);

// An amount (a price, an amount, a fee) is a number, not below 0 unless the line is a credit, and
// not beyond LargestChargeAmount either way; an empty cell reads as 0.
std::optional<QString> amountRefusal(int line, const QString &cell, const QString &text, bool credit = false);

} // namespace core
