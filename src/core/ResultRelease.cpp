#include "core/ResultRelease.h"

#include "core/Prompter.h"
#include "core/State.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"

namespace StoredProcs {

int SetResultReleased(const QString &requestNum, const QString &hospNum, const QString &table,
                       const std::function<void(db::Connection &)> &alongside)
{
    db::Connection &connection = core::db();
    qint64 marked = 0;
    try {
        // The table name comes from the department row, so it must be one of the catalog's.
        connection.checkedTable(QLatin1String("radiology.") + table.trimmed());
        db::Transaction tx(connection);
        // The result of the patient's request: a request number of another patient releases nothing.
        if (!connection
                 .query(QStringLiteral("SELECT RequestNum FROM %1 WHERE RequestNum = :request AND HospNum = :hospnum")
                            .arg(connection.checkedTable(QLatin1String("radiology.") + table.trimmed())),
                        {{":request", requestNum}, {":hospnum", hospNum}})
                 .empty())
            marked = linemoves::move(connection, linemoves::Move::Release,
                                     linemoves::RequestLine{{}, requestNum, {}, table.trimmed()})
                         .written;
        if (marked > 0) {
            if (alongside)
                alongside(connection);
            tx.commit();
        }
    } catch (const linemoves::Refused &refused) {
        // Cancelled, or its result withdrawn, since the result was shown: nothing is released.
        core::ask(refused.message() + QStringLiteral(" The result was not marked released."),
                  core::Ok | core::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        return 0;
    } catch (const db::Error &e) {
        // The transaction is closed before the message, so nothing waits on the user.
        errors::logIgnored(QStringLiteral("Result release"), e);
        core::ask(QStringLiteral("unable to update as isReleased."), core::Ok | core::Information,
                  QString::fromLatin1(errors::ErrorTitle));
        return 0;
    }
    if (marked == 0)
        core::ask(QStringLiteral("The result of request %1 was not found; it was not marked released.").arg(requestNum),
                  core::Ok | core::Information, QString::fromLatin1(errors::ErrorTitle));
    return int(marked);
}

} // namespace StoredProcs
