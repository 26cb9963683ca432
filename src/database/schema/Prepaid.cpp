#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void prepaid(db::Catalog &)
{
}

} // namespace schema
