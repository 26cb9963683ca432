#pragma once
#include "database/ChargeLimits.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

// The bounds of what one charge line may carry (database/ChargeLimits.h), as a window tests a
// line before its save takes a number or writes a row: a refusal names the line and the cell.
namespace core {

using limits::DefaultLargestQuantity;
using limits::LargestChargeAmount;
using limits::largestPrice;
using limits::largestQuantity;

// A quantity is a whole number from 1 to `largest`; an empty cell is no quantity and is left to
// the save's own test for a missing one.
std::optional<QString> quantityRefusal(int line, const QString &cell, const QString &text, int largest);

// An amount (a price, an amount, a fee) is a number, not below 0 unless the line is a credit, and
// not beyond LargestChargeAmount either way; an empty cell reads as 0.
std::optional<QString> amountRefusal(int line, const QString &cell, const QString &text, bool credit = false);

// A typed price or fee is an amount not beyond the largest price the settings allow.
std::optional<QString> priceRefusal(int line, const QString &cell, const QString &text, Money largest);

// A line's amount (typed where the line lets it be edited, else as priced) is an amount not beyond
// the largest price or fee for each of its `quantity`, as the writers bound it.
std::optional<QString> lineAmountRefusal(int line, const QString &cell, const QString &text, qint64 quantity,
                                         Money largestPrice);

} // namespace core
