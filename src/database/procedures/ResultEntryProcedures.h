#pragma once
#include <QVariant>

class QString;
namespace db { class Catalog; class Connection; }

namespace procedures {

// What the result window reads when it opens a request line: the line without a result, the
// stored result and its readers, and the clinical history behind the request.
void registerResultEntryProcedures(db::Catalog &catalog);

// The stored text of one version of a request's result, from its department's history; NULL
// when the version is no number or is not kept.
QVariant versionText(db::Connection &c, const QString &revenue, const QString &request, const QString &version);

} // namespace procedures
