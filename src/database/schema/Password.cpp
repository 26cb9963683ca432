#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void password(db::Catalog &)
{
}

} // namespace schema
