#pragma once
#include <QStringList>

namespace db { class Connection; }

namespace database {

// What the user should know after opening: the database's rows that keep the schema from being
// complete (film file numbers held more than once in a department keep the key on department and
// number out until they are mended), in words for the user. Empty when there is nothing to say.
QStringList startNotices(db::Connection &connection);

} // namespace database
