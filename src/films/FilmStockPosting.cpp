/*
 * Brings the film stock card to a request's new counts by posting differences instead of totals.
 * For each row it sums what is already posted for the request, location and film, then posts the
 * change.
 */
#include "films/FilmStockPosting.h"

#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace films {

void postFilmStock(db::Connection &c, const StockPosting &posting, const std::vector<std::pair<QString, qint16>> &rows)
{
    for (const auto &[filmCode, count] : rows) {
        const db::Recordset posted =
            c.query("SELECT COALESCE(SUM(Quantity), 0) AS Posted FROM radiology.tbInvXRFilmStocks "
                    "WHERE RequestNum = :request AND LocationCode = :location AND FilmCode = :film",
                    {{":request", posting.requestNum}, {":location", posting.location}, {":film", filmCode}});
        // With 5 posted and a new count of 3 the change is -2; with nothing posted COALESCE gives
        // 0 and the full 3 is posted.
        const qint64 change = qint64(count) - posted.integer(0, QStringLiteral("Posted"));
        if (change == 0)
            continue;
        c.call(QStringLiteral("radiology.sp_Inv_XRFilmStocks"),
               {posting.location, posting.hospNum, posting.idNum, filmCode, rt::GeneralDate(posting.serverNow),
                posting.location, posting.refNum, QString::number(change), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("165"), posting.user, posting.requestNum});
    }
}

} // namespace films
