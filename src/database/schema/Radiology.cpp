#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void radiology(db::Catalog &)
{
}

} // namespace schema
