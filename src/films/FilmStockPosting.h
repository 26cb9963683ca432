#pragma once
#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace db { class Connection; }

// The film stock card of the sites that keep one: each film window's save posts, per film size,
// the change between the request's new count and what the request has posted from that location
// before. Saving the same counts again therefore posts nothing, and the card's sum per request,
// location and film is the request's count.
namespace films {

struct StockPosting
{
    QString location;           // "CS" films used, "CC" films spoiled
    QString hospNum;
    QString idNum;
    QString refNum;
    QString requestNum;
    QString user;               // the acting user
    QDateTime serverNow;
};

// The site whose saves post to the film stock card.
inline constexpr char StockCardSite[] = "KOF";

// Film code and new count per grid row. Runs inside the caller's transaction.
void postFilmStock(db::Connection &c, const StockPosting &posting, const std::vector<std::pair<QString, qint16>> &rows);

} // namespace films
