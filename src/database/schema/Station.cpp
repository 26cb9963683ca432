#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void station(db::Catalog &)
{
}

} // namespace schema
