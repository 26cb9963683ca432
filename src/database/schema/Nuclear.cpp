/*
 * Leaves the catalog as it received it, declaring no table or view.
 */
#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

void nuclear(db::Catalog &)
{
}

} // namespace schema
