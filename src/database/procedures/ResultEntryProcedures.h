#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db { class Catalog; class Connection; }

namespace procedures {

// What the result window reads when it opens a request line: the line without a result, the
// stored result and its readers, and the clinical history behind the request.
void registerResultEntryProcedures(db::Catalog &catalog);

// The stored text of one version of a request's result, from its department's history; NULL
// when the version is no number or is not kept.
QVariant versionText(db::Connection &c, const QString &revenue, const QString &request, const QString &version);

// What is stored of a request line's result, as a save compares it with what its window showed:
// whether a result row is there, the line's state ("X" for none), the verifier, the edit count
// and the rich text as stored.
struct StoredResult
{
    bool exists = false;
    QString status = QStringLiteral("X");
    QString verifier;
    qint64 editCount = 0;
    QString text;
};

// Holds a request line (in its request table, `shared` when that table holds several
// departments' lines) and its result row until the caller's transaction ends. Every writer of a
// line's result takes them in this order, the line first, so that two of them wait for each
// other instead of deadlocking, and reads the result only after.
void holdLineAndResult(db::Connection &c, const QString &requests, bool shared, const QString &request,
                       const QString &revenue);

// The result of the request line in the department of the Gtype. With lock, the line and its
// result row are held until the caller's transaction ends (call it inside one), so what it
// read stays so until the save that follows has written.
StoredResult storedResult(db::Connection &c, const QString &gtype, const QString &request, bool lock);
// The same result: no row on either side, or the same state, verifier, edit count and text.
bool sameResult(const StoredResult &a, const StoredResult &b);

// Who saved the request's result last and when, for telling another user: the verifier and the
// verification of a verified result, else the last draft's writer and time (from the draft
// history, else from the line); empty when not known.
struct LastSave
{
    QString by;     // the employee's name, or his code when he has none
    QDateTime at;
    bool dayOnly = false;   // only the day of the save is known
};
LastSave lastSave(db::Connection &c, const QString &gtype, const QString &request);

} // namespace procedures
