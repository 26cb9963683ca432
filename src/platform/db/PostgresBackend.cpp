#include "platform/db/Backend.h"

namespace db {

std::unique_ptr<Backend> makePostgresBackend()
{
    throw Error(Error::Kind::ConnectionLost, QStringLiteral("This build has no database server support yet."));
}

} // namespace db
