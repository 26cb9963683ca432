#include "database/schema/Schema.h"

namespace schema {

void define(db::Catalog &catalog)
{
    radiology(catalog);
    buildFile(catalog);
    patientData(catalog);
    station(catalog);
    billing(catalog);
    inventory(catalog);
    password(catalog);
    laboratory(catalog);
    clinicalArea(catalog);
    cardio(catalog);
    prepaid(catalog);
    registerDatabase(catalog);
    nuclear(catalog);
    consignmentLists(catalog);
    reportViews(catalog);
    incomeReportViews(catalog);
    dailyReports(catalog);
    ledger(catalog);
}

} // namespace schema
