#pragma once
#include <QString>

namespace db { class Connection; }

namespace Formulon {

// The drug list: a pick list of the medicines and supplies held at a stock location.
class clsFormulon
{
public:
    static constexpr char ProgID[] = "Formulon.clsFormulon";
    virtual ~clsFormulon() = default;

    // False when the list cannot work on this connection.
    virtual bool InitConnection(db::Connection &connection) = 0;
    // The ID of the item the user picked among the items of the location whose names match the
    // text; empty when nothing was picked.
    virtual QString ShowList(const QString &searchText, bool showList, const QString &locationID) = 0;

    QString ListTitle;          // title of the pick list
    bool DrugsORCSR = false;    // which kind of items the list offers
};

} // namespace Formulon
