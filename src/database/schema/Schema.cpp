#include "database/schema/Schema.h"

namespace schema {

void define(db::Catalog &catalog)
{
    patientData(catalog);
}

} // namespace schema
