/*
 * Lets the user pick one drug held at a location. The search text becomes an escaped LIKE pattern,
 * the matches fill the code search's pick list, and the chosen item's code is returned, or an
 * empty string when nothing matched or nothing was picked.
 */
#include "platform/components/DrugList.h"

#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace Formulon {

QString DrugList::ShowList(const QString &searchText, bool, const QString &locationID)
{
    QString pattern;
    for (const QChar ch : searchText.trimmed()) {
        // The query names the backslash as escape character, so wildcards typed by the user match
        // literally: 5% is sent as 5\% between the outer % signs.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += ch;
    }
    const db::Recordset rs = (*components::currentConnection()).query(
        "SELECT m.ItemID, m.ItemName FROM inventory.tbInvent i "
        "JOIN inventory.tbInvMaster m ON m.ItemID = i.ItemID "
        "WHERE i.LocationID = :location AND (m.ItemID LIKE :text ESCAPE '\\' OR m.ItemName LIKE :text ESCAPE '\\') "
        "ORDER BY m.ItemName, m.ItemID",
        {{":location", locationID}, {":text", QLatin1Char('%') + pattern + QLatin1Char('%')}});
    if (rs.empty())
        return {};
    auto &list = ui::form<Searchlet::CodePickList>();
    list.setWindowTitle(ListTitle);
    list.Items.clear();
    for (int r = 0; r < rs.count(); ++r)
        list.Items.push_back({rs.text(r, 0), rs.text(r, 1)});
    // Reset before showing, so a negative value afterwards means no row was picked.
    list.Chosen = -1;
    ui::showModal(list);
    return list.Chosen < 0 ? QString() : list.Items[std::size_t(list.Chosen)].code;
}

} // namespace Formulon
