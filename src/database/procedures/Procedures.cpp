#include "database/procedures/Procedures.h"

#include "platform/db/Catalog.h"

namespace procedures {

void registerAll(db::Catalog &)
{
}

} // namespace procedures
