#include "database/demo/DailyReports.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>

#include <algorithm>

namespace demo {

void dailyReports(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    // Early in the morning, or now when the day is younger than that: always today.
    const auto todayAt = [&now](int hour) { return std::min(now, QDateTime(now.date(), QTime(hour, 0))); };

    // MERCADO's chest film of today took one 8x10 and two 11x14.
    insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "XR-240003"}, {"Film1", 1}, {"Film3", 2}});

    // The personal-account patient and MENDOZA went home today.
    c.execute("UPDATE patient_data.tbPatient SET DcrDate = :at WHERE IDNum = :idnum",
              {{":at", todayAt(9)}, {":idnum", "2400006"}});
    c.execute("UPDATE patient_data.tbPatient SET DcrDate = :at WHERE IDNum = :idnum",
              {{":at", todayAt(10)}, {":idnum", "2400001"}});

    // The PICU patient went home yesterday: today's in-patient census no longer lists him.
    c.execute("UPDATE patient_data.tbPatient SET DcrDate = :at WHERE IDNum = :idnum",
              {{":at", QDateTime(now.date().addDays(-1), QTime(15, 0))}, {":idnum", "2400005"}});

    // DOMINGO's readings: RAMOS's chest film of today, paid at once; MENDOZA's ultrasound before
    // she went home, not paid yet.
    insertRow(c, "billing.tbProfessionalFees",
              {{"DoctorID", "D0003"}, {"RevenueID", "XR"}, {"RequestNum", "XR-240001"}, {"IDNum", "2410001"},
               {"HospNum", "100101"}, {"ItemID", "XR001"}, {"Amount", QVariant::fromValue(Money::fromDouble(150))},
               {"DateCharge", todayAt(8)}, {"PaidDate", todayAt(9)}, {"ORNum", "PF-D-0001"}});
    insertRow(c, "billing.tbProfessionalFees",
              {{"DoctorID", "D0003"}, {"RevenueID", "US"}, {"RequestNum", "US-240901"}, {"IDNum", "2400006"},
               {"HospNum", "100006"}, {"ItemID", "US001"}, {"Amount", QVariant::fromValue(Money::fromDouble(400))},
               {"DateCharge", todayAt(8)}});

    // Ultrasound has cleared RAMOS for discharge since her ward's notice of an hour ago; X-ray
    // has not.
    insertRow(c, "radiology.tbRadioDischargeClearance",
              {{"IDNum", "2410001"}, {"RevenueID", "US"}, {"ClearDate", earlierToday(now, 1800)}, {"UserID", "1001"},
               {"ClearRemarks", "No pending ultrasound."}});
}

} // namespace demo
