#pragma once
#include <QStringList>

namespace schema {

// The request lines of the sections. Each section keeps its lines in a table of its own, named
// by its department row; the sections without one share tbRequestMaster. Every line carries its
// RevenueID: a site may file a department under a code of its own ("MS" for X-ray), so no table
// stands for one code. Status is the result's state ("X" none yet, "Y" draft, "V" verified); the
// cancel mark ("C") is swfin, swmrk in the mammography table, RequestStatus in the nuclear
// medicine one. isResultOngoing holds the employee who has the line's result open. By is the
// employee who made the line.
struct RequestSection
{
    const char *table;
    const char *cancelMark;
    const char *resultTable;
    bool shared;            // lines and results of several departments, told apart by RevenueID
};
inline constexpr RequestSection requestSections[] = {
    {"tbXRRequest", "swfin", "tbXRResult", false},       {"tbCTRequest", "swfin", "tbCTResult", false},
    {"tbULRequest", "swfin", "tbULResult", false},       {"tbMRIRequest", "swfin", "tbMRIResult", false},
    {"tbMRIRequest1", "swfin", "tbMRIResult", false},    {"tbOBULRequest", "swfin", "tbOBULResult", false},
    {"tbMammoMaster", "swmrk", "tbMammoResult", false},  {"tbNucMaster", "RequestStatus", "tbNucLogBook", false},
    {"tbRequestMaster", "swfin", "tbResultMaster", true},
};

// "Y" for a line whose cancel mark (the column `mark`, "L.swfin") is "C", else "N": the
// Cancelled of the report views. The server keeps statistics of it on every request table, which
// serve the reports' "Cancelled = 'N'" only while the view and the statistics both write it here.
QString cancelledFlag(const QString &mark);

// The lines of the given request tables ("tbXRRequest"; every section's table when none is
// given) under the names of radiology.tbRadiologyRequests, as the body of a SELECT: a search that
// knows its sections' tables reads those alone, and no other table's index is walked for them.
QString requestLines(const QStringList &tables);

} // namespace schema
