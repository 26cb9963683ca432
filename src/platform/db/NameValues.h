#pragma once
#include "platform/db/Catalog.h"

#include <QStringList>

namespace db {

// Where a statement meets the names the schema declares (Catalog::names). A name is kept with
// every apostrophe a backtick and shown with the apostrophe that was typed; the connection
// turns one into the other at its one door, so no window, list, page or message converts a name
// by hand.

// The parameters (":last") of `sql` whose values are written to a name column or compared with
// one: a value an INSERT puts into a name column of its table, one an assignment or a
// comparison ("LastName = :last", "LOWER(D.Doctor) = LOWER(:doctor)") pairs with a column that is
// a name column of a table of the catalog. A LIKE pattern is left alone: names::prefixPattern
// matches the apostrophe in either form.
QStringList nameParameters(const Catalog &catalog, const QString &sql);

// The indexes of the result columns that hold a name, by their labels.
std::vector<int> nameColumns(const Catalog &catalog, const QStringList &columns);

} // namespace db
