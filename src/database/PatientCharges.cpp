/*
 * Bounds a charge's quantity and amount through the limits checks, then posts it as one row of
 * billing.tbPatientCharges. Both checks run before the insert, so a refusal from either leaves no
 * row behind.
 */
#include "database/PatientCharges.h"

#include "platform/db/Connection.h"

namespace database {

void writePatientCharge(db::Connection &c, const PatientCharge &charge)
{
    qint64 quantity = 0;
    Money amount;
    // A stored charge to take back decides first: kind and sign are not looked at on this path.
    if (charge.reverses) {
        quantity = limits::checkedReversedQuantity(charge.quantity, charge.reverses->quantity);
        amount = limits::checkedReversedAmount(charge.amount, charge.reverses->amount);
    } else {
        // Checked before the amount, because a line's amount is bounded with this checked
        // quantity, not with the value as sent.
        quantity = limits::checkedQuantity(c, charge.quantity, charge.sign);
        // Fee is tested before the sign, so a fee's credit is bounded here too; only a line's
        // credit with no stored charge reaches checkedAmount.
        if (charge.kind == PatientCharge::Kind::Fee)
            amount = limits::checkedFee(c, charge.amount, charge.sign);
        else if (charge.sign == limits::Sign::Charge)
            amount = limits::checkedLineAmount(c, charge.amount, quantity);
        else
            amount = limits::checkedAmount(charge.amount, charge.sign);
    }
    c.execute("INSERT INTO billing.tbPatientCharges (IDNum, HospNum, RevenueID, ItemID, Quantity, Amount, RefNum, "
              "DateCharge, UserID) VALUES (:idnum, :hosp, :revenue, :item, :quantity, :amount, :ref, :now, :user)",
              {{":idnum", charge.idNum.trimmed()},
               {":hosp", charge.hospNum.typeId() == QMetaType::QString ? QVariant(charge.hospNum.toString().trimmed())
                                                                       : charge.hospNum},
               {":revenue", charge.revenueId},
               {":item", charge.itemId},
               {":quantity", quantity},
               {":amount", QVariant::fromValue(amount)},
               {":ref", charge.refNum},
               {":now", c.serverNow()},
               {":user", charge.user}});
}

} // namespace database
