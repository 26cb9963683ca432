#include "database/procedures/Procedures.h"
#include "database/procedures/ExamProcedures.h"
#include "database/procedures/PatientProcedures.h"
#include "database/procedures/WardProcedures.h"

#include "platform/db/Catalog.h"

namespace procedures {

void registerAll(db::Catalog &catalog)
{
    registerExamProcedures(catalog);
    registerPatientProcedures(catalog);
    registerWardProcedures(catalog);
}

} // namespace procedures
