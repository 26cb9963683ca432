#pragma once
#include "reports/DateRangeLaunch.h"

#include <vector>

// The date-range window's commission and doctors' contribution reports: the ultrasound readers'
// commissions (the women centre's month, paid, unpaid and all), the doctors' commission census by
// transaction date and by payment date, and the requesting doctors' contribution by physician,
// procedure, gender, date, specialty and the top ten.
namespace reports {

std::vector<DateRangeRow> commissionRows();

} // namespace reports
