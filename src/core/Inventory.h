#pragma once
#include "database/ChargeLimits.h"
#include "platform/types/Money.h"

#include <QString>

// The department's link to the hospital's stock: the link switch, item look-ups through the
// drug-information component, stock on hand, and the stock-card lines of charged supplies.
namespace ModFunc {

// The inventory link switch; false without a switch row or with a value that is not a Boolean.
bool GetInventorySwitch();
// True when the drug-information component found the item at the location; false for a code
// or location that is not a number and for any failure of the component. Afterwards the
// component's item object describes the item.
bool SearchDrug(const QString &itemCode, const QString &location, const QString &patientNumber);
// The stock-card writers. A quantity is a whole number within the largest a line may carry, above
// 0 for what is given out (limits::Sign::Charge) and below it for what is taken back
// (limits::Sign::Credit, which only a cancellation states), its amount of the same sign (or 0):
// anything else throws limits::Refused and posts nothing. The caller states the sign; a value's
// own sign never makes a line a credit. A quantity typed as text is read by stockQuantity, which
// gives 0 (refused) for text that is no whole number.
qint64 stockQuantity(const QString &text);
// The writers' test of one stock-card line: limits::Refused when it is beyond its bounds.
void checkStockLine(qint64 quantity, Money amount, limits::Sign sign);
// What is given out is an item the inventory holds at the location: limits::Refused naming the
// item otherwise (a code of an exam, say, under a stocked department).
void checkStockedItem(const QString &itemCode, const QString &location);
// Posts one out-patient stock-card line by the acting employee, stamped with the server's clock,
// through the drug-information component; an item given out is checked by checkStockedItem.
// Inside a save's transaction it stands or falls with the save.
void AppendOutpatientStockCard(const QString &inventoryType, const QString &hospNum, const QString &patientNumber,
                               const QString &itemCode, const QString &refNum, qint64 quantity, Money amount,
                               const QString &requestedBy, const QString &location, const QString &room,
                               limits::Sign sign = limits::Sign::Charge);
// Posts one PRN stock-card line (a cancellation's reversal, a credit) by `user`, the employee who
// approved it, stamped with the server's clock, through the component.
void AppendStockCardPRN(const QString &inventoryType, const QString &hospNum, const QString &patientNumber,
                        const QString &itemCode, const QString &refNum, qint64 quantity, Money amount,
                        const QString &requestedBy, const QString &location, const QString &room,
                        const QString &extraText, double extraNumber, const QString &user);

} // namespace ModFunc

namespace StoredProcs {

// Leaves the item's quantity on hand at the location in OnHandQty; 0 without a stock row.
void GetOnHandQuantity(const QString &itemCode, const QString &location);

} // namespace StoredProcs
