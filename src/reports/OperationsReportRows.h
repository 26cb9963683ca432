#pragma once
#include "reports/DateRangeLaunch.h"

#include <vector>

namespace reports {

// The date-range window's statistical, census, audit and operations reports: results by reader,
// examinations by category and by modality, pending readings, the patient census, the month's
// films, the audit, procedures, cancellations, the logbook, turn-around times, assessments,
// supplies, the statistics by room class and by referring doctor, and the film inventory.
std::vector<DateRangeRow> operationsRows();

// The month's name as the department's reports print it ("April"), whatever the workstation's
// language.
QString monthName(const QDate &date);

} // namespace reports
