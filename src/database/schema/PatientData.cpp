#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void patientData(db::Catalog &c)
{
    // The hospital's one information row.
    c.table("patient_data", "tbHospitalInfo")
        .identity("ID")
        .text("ClientName", 20)
        .text("Company", 100)
        .text("Address1", 200)
        .text("IsAllowWalkInEntry", 1)
        .text("enableRISPrintCSlipCashOnRequest", 1)
        .text("RISIdleTimeLock", 10)
        .text("PDAF", 5);
}

} // namespace schema
