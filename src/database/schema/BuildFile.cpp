#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void buildFile(db::Catalog &)
{
}

} // namespace schema
