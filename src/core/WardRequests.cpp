/*
 * Passes state changes of ward request lines on to linemoves; only the revocation opens a
 * transaction here.
 */
#include "core/WardRequests.h"

#include "database/LineMoves.h"
#include "platform/db/Connection.h"

namespace wardrequests {

void markPrinted(db::Connection &db, const QString &requestNum)
{
    linemoves::markWardPrinted(db, requestNum);
}

void revoke(db::Connection &db, const QString &employeeCode, const QString &idNum, const QString &itemId,
            const QString &requestNum)
{
    // A refused move throws before the commit, so neither table keeps a change.
    db::Transaction tx(db);
    linemoves::move(db, linemoves::Move::RevokeWard, linemoves::WardLine{idNum, itemId, requestNum}, {employeeCode});
    tx.commit();
}

} // namespace wardrequests
