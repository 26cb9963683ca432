/*
 * Adds no table or view, so the catalog passed in stays unchanged.
 */
#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void laboratory(db::Catalog &)
{
}

} // namespace schema
