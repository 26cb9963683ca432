#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void registerDatabase(db::Catalog &)
{
}

} // namespace schema
