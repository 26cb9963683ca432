#pragma once
#include "reports/DateRangeLaunch.h"

#include <vector>

// The date-range window's film, census, logbook and section summary reports: spoiled films,
// daily films, the census per exam, by section and by age and sex, rebates, the doctors'
// contribution by account kind, film wastage, the weekly radiologists, requests without results,
// the radiologist's patient list with its export, the daily census, the technologists on call,
// the section logbook, and a section's income, professional-fee and statistical summaries with
// their mammography forms.
namespace reports {

std::vector<DateRangeRow> censusRows();

// The logbook's patient-type letter: "I" in-patients, "O" out-patients, "A" both.
QString logbookLetter(DateRangeInputs::Scope scope);

// Asks whether to export the opened radiologist patient list when the user's setting allows it,
// writes the workbook beside the program and says where it went. Throws when the setting is no
// Boolean or the file cannot be written.
void exportRadiologistPatientList();

} // namespace reports
