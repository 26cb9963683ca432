/*
 * Inserts a fixed set of charge lines on four slips, for two patients, straight from a table. The
 * dates are constants and do not depend on the server's clock.
 */
#include "database/demo/Reprints.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

void reprints(db::Connection &c)
{
    const struct
    {
        // Lines with the same slip and time belong together: C0000701X has two, the second with
        // quantity and amount 0. C0000702X is charged half an hour after midnight.
        const char *idNum, *hospNum, *revenue, *item, *slip;
        int quantity;
        qint64 pesos;
        int day, hour, minute;
    } charges[] = {
        {"2400501", "100501", "XR", "XR001", "C0000701X", 1, 450, 18, 14, 5},
        {"2400501", "100501", "XR", "XR004", "C0000701X", 0, 0, 18, 14, 5},
        {"2400501", "100501", "XR", "XR003", "C0000702X", 1, 700, 19, 0, 30},
        {"2400501", "100501", "CT", "CT001", "C0000703S", 1, 4500, 19, 9, 15},
        {"24201OP", "100201", "XR", "XR002", "C0000704X", 1, 650, 20, 10, 0},
    };
    // Whole pesos are multiplied by the Money scale as integers, so no amount passes through a
    // double.
    for (const auto &ch : charges)
        insertRow(c, "billing.tbPatientCharges",
                  {{"IDNum", ch.idNum}, {"HospNum", ch.hospNum}, {"RevenueID", ch.revenue}, {"ItemID", ch.item},
                   {"Quantity", ch.quantity}, {"Amount", QVariant::fromValue(Money::fromRaw(ch.pesos * Money::Scale))},
                   {"RefNum", ch.slip}, {"DateCharge", QDateTime(QDate(2023, 12, ch.day), QTime(ch.hour, ch.minute))},
                   {"UserID", "1002"}});
}

} // namespace demo
