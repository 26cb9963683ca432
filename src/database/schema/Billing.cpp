#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void billing(db::Catalog &)
{
}

} // namespace schema
