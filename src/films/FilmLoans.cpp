/*
 * Records a film loan or its return together with the matching audit entry in one transaction.
 * saveLoan settles the folder choice before the transaction opens. Both directions then call the
 * same stored procedure, told apart by its second argument: "1" for a return, "0" for a loan.
 */
#include "films/FilmLoans.h"

#include "core/AuditLog.h"
#include "platform/db/Connection.h"

namespace films {

namespace {

QString storedText(QString text)
{
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    return text;
}

} // namespace

FolderChoice chooseFolder(const QString &requestNum, bool byFolder, const QStringList &markedRequests)
{
    FolderChoice choice{requestNum.trimmed(), {}};
    if (!byFolder)
        return choice;
    // Each pass overwrites the named request while the list grows, so marks 12 and 15 give request
    // 15 and the list "12|15".
    for (const QString &marked : markedRequests) {
        choice.requestNum = marked.trimmed();
        choice.folderList += (choice.folderList.isEmpty() ? QString() : QStringLiteral("|")) + choice.requestNum;
    }
    return choice;
}

void saveLoan(db::Connection &c, const LoanEntry &entry)
{
    const FolderChoice folder = chooseFolder(entry.requestNum, entry.byFolder, entry.markedRequests);
    const QString code = entry.code.trimmed();
    db::Transaction tx(c);
    if (entry.returning) {
        // The loan the window opened: the one covering its own request, whichever it names.
        c.call(QStringLiteral("radiology.spRadio_SaveBorrowedFilm1"),
               {entry.revenueId, QStringLiteral("1"), entry.requestNum.trimmed(), storedText(entry.name), QString(),
                entry.actingUser, code});
        audit::write(c, {entry.actingUser, entry.department}, audit::saveReturnedFilm(entry.admission));
    } else {
        // A loan passes two arguments more than a return: the folder flag and the joined list.
        c.call(QStringLiteral("radiology.spRadio_SaveBorrowedFilm1"),
               {entry.revenueId, QStringLiteral("0"), folder.requestNum, storedText(entry.name),
                storedText(entry.location), entry.actingUser, code,
                entry.byFolder ? QStringLiteral("1") : QStringLiteral("0"), folder.folderList});
        audit::write(c, {entry.actingUser, entry.department}, audit::saveBorrowedFilm(entry.admission));
    }
    // An exception from the call or the audit write skips this commit.
    tx.commit();
}

} // namespace films
