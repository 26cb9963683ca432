#pragma once
#include "reports/DateRangeLaunch.h"

#include <vector>

// The date-range window's statistical, income and fee reports: the statistics grouped by exam,
// of the sponsored patients, of the site and by referring doctor, the professional services,
// the gross income, the out-patients' daily charges, the doctors' contribution, the statistics of
// each staff group and their efficiency, the results released per user and the referral summary.
namespace reports {

std::vector<DateRangeRow> incomeRows();

} // namespace reports
