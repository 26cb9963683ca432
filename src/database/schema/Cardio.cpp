#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void cardio(db::Catalog &)
{
}

} // namespace schema
