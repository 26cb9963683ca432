#pragma once
#include <QString>

namespace db { class Catalog; class Connection; }

namespace procedures {

// What the reader looks back on while writing: the patient's earlier results, the drafts kept
// of a request, and the image archive's address of a study.
void registerResultHistoryProcedures(db::Catalog &catalog);

// Keeps a draft of a request's result as it was saved (text in its stored form). Runs in the
// save's transaction.
void addDraftHistory(db::Connection &c, const QString &request, const QString &revenue, const QString &hospNum,
                     const QString &user, const QString &storedText);

} // namespace procedures
