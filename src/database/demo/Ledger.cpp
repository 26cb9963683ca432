#include "database/demo/Ledger.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace demo {

namespace {

QVariant pesos(qint64 amount)
{
    return QVariant::fromValue(Money::fromRaw(amount * Money::Scale));
}

QDateTime december(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2023, 12, day), QTime(hour, minute));
}

} // namespace

void ledger(db::Connection &c)
{
    // A room's daily rate follows its rate class.
    const std::pair<const char *, qint64> rates[] = {{"A", 3500}, {"B", 2800}, {"C", 2200}, {"D", 1500},
                                                     {"E", 1200}, {"F", 900},  {"G", 6000}, {"H", 750},
                                                     {"O", 4500}};
    for (const auto &[rateClass, rate] : rates)
        c.execute("UPDATE build_file.tbCoRoom SET RoomRate = :rate WHERE RoomClassID = :class",
                  {{":rate", pesos(rate)}, {":class", rateClass}});

    // VILLANUEVA's skull series of 19 December was cancelled the next morning; his chest film was
    // read by VILLANUEVA, RAMON and paid at the cashier the same day.
    insertRow(c, "billing.tbPatientCharges",
              {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"RevenueID", "XR"}, {"ItemID", "XR003"}, {"Quantity", 1},
               {"Amount", pesos(-700)}, {"RefNum", "C0000702X"}, {"DateCharge", december(20, 8, 15)}, {"UserID", "1002"}});
    insertRow(c, "billing.tbProfessionalFees",
              {{"DoctorID", "D0001"}, {"RevenueID", "XR"}, {"RequestNum", "XR-231801"}, {"IDNum", "2400501"},
               {"HospNum", "100501"}, {"ItemID", "XR001"}, {"Amount", pesos(150)}, {"DateCharge", december(18, 16)}});
    insertRow(c, "billing.tbBillDailyBill",
              {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
               {"RefNum", "OR-0071001"}, {"Amount", pesos(450)}, {"TransDate", december(18, 17)}, {"UserID", "1002"}});

    // The fee status: RAMOS's reader's fee of her skull series paid by hand at the department, and
    // MERCADO's cashier's receipt of her visit, which a manual payment under the same number
    // would repeat.
    insertRow(c, "radiology.tbRadManualBill",
              {{"IDNum", "2410001"}, {"DoctorID", "D0001"}, {"RefNum", "OR-0081001"}, {"Amount", pesos(140)},
               {"TransDate", QDateTime(QDate(2024, 2, 2), QTime(0, 0))},
               {"DateSettled", QDateTime(QDate(2024, 2, 8), QTime(15, 30))}, {"Encoder", "1001"},
               {"EncodedAt", QDateTime(QDate(2024, 2, 8), QTime(15, 31))}, {"Status", ""}});
    insertRow(c, "billing.tbBillOPDailyOut",
              {{"IDNum", "24101OP"}, {"HospNum", "100103"}, {"RevenueID", "XR"}, {"ItemID", "XR002"},
               {"RefNum", "OR-0081502"}, {"Amount", pesos(650)}, {"TransDate", c.serverNow()}, {"UserID", "1002"}});

    // FLORES gave his street and barangay only.
    c.execute("UPDATE patient_data.tbMaster SET HouseStreet = :house, Barangay = :barangay WHERE HospNum = :hospnum",
              {{":house", "3 Luna St."}, {":barangay", "Poblacion"}, {":hospnum", "100102"}});
}

} // namespace demo
