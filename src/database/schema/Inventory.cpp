#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void inventory(db::Catalog &)
{
}

} // namespace schema
