#pragma once
#include "reports/DateRangeLaunch.h"

#include <vector>

// The date-range window's procedure, inventory and cardiology reports: the portable requests,
// the in- and out-patient list (the readers' fees at one site), the procedure reports, the
// department's and the catheterisation laboratory's supplies with and without consignment, the
// statistics per consultant, the PET-CT procedures, the turn-around times, the yearly income,
// the census by requesting physician and the heart station's logbook, income, receivables and
// referral fees.
namespace reports {

std::vector<DateRangeRow> procedureRows();

} // namespace reports
