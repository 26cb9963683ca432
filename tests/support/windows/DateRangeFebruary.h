#pragma once
#include "reports/DateRangeLaunch.h"

// February 2024 as the date-range window hands it to a report row, at a test hospital, in X-ray:
// the part every row test shares; each adds what its rows read.
inline reports::DateRangeInputs testFebruary()
{
    reports::DateRangeInputs in;
    in.beginText = QStringLiteral("02/01/2024");
    in.endText = QStringLiteral("02/29/2024");
    in.begin = QDate(2024, 2, 1);
    in.end = QDate(2024, 2, 29);
    in.HospitalName = QStringLiteral("Saint Test Hospital");
    in.HospitalAddress = QStringLiteral("1 Test Road");
    in.CurrentRevenueID = QStringLiteral("XR");
    in.employeeCode = QStringLiteral("1002");
    return in;
}
