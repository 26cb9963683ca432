#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void clinicalArea(db::Catalog &)
{
}

} // namespace schema
