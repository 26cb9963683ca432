#include "core/WardRequests.h"

#include "platform/db/Connection.h"

namespace wardrequests {

void markPrinted(db::Connection &db, const QString &requestNum)
{
    db.execute("UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = :request "
               "AND COALESCE(RecordStatus, '') = ''",
               {{":request", requestNum}});
}

void revoke(db::Connection &db, const QString &employeeCode, const QString &idNum, const QString &itemId,
            const QString &requestNum)
{
    const db::Params key{{":employee", employeeCode}, {":idnum", idNum}, {":item", itemId}, {":request", requestNum}};
    db::Transaction tx(db);
    db.execute("UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'R', Revoke_UserID = :employee "
               "WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request",
               key);
    db.execute("UPDATE station.tbNurseLogbook SET ProcessBy = :employee, RecordStatus = 'R' "
               "WHERE IDNum = :idnum AND ItemID = :item AND RequestNum = :request",
               key);
    tx.commit();
}

} // namespace wardrequests
