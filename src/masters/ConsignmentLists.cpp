/*
 * Reads, checks and extends one of two item tables, chosen by the List value each call receives.
 * The add function inserts without looking for the code, so a caller asks holds first, with the
 * same list.
 */
#include "masters/ConsignmentLists.h"

#include "platform/db/Connection.h"
#include "platform/types/CodeKey.h"

namespace consignment {

db::Recordset items(db::Connection &c, List list)
{
    if (list == List::General)
        return c.query("SELECT ItemCode, Description FROM radiology.tbInvConsignList ORDER BY ItemCode");
    // The left join keeps an item whose code the item master lacks; an inner join would drop it
    // from the window.
    return c.query("SELECT A.ItemCode AS Itemcode, A.Supplier, B.ItemName AS Description "
                   "FROM radiology.tbInvCathLabConsignList A "
                   "LEFT JOIN inventory.tbInvMaster B ON A.ItemCode = B.ItemID ORDER BY A.ItemCode");
}

bool holds(db::Connection &c, List list, const QString &code)
{
    const QString sql = list == List::General
                            ? QStringLiteral("SELECT ItemCode FROM radiology.tbInvConsignList WHERE ItemCode = :code")
                            : QStringLiteral("SELECT ItemCode FROM radiology.tbInvCathLabConsignList WHERE ItemCode = :code");
    // The code passes through codekey::asTyped here and in add, so stored and searched codes have
    // one form. Changed in one place only, holds could miss what add stored.
    return !c.query(sql, {{":code", codekey::asTyped(code)}}).empty();
}

void add(db::Connection &c, List list, const Item &item, const QString &employeeCode)
{
    if (list == List::General) {
        c.execute("INSERT INTO radiology.tbInvConsignList (ItemCode, Description) VALUES (:code, :description)",
                  {{":code", codekey::asTyped(item.code)}, {":description", item.second.trimmed()}});
        return;
    }
    c.execute("INSERT INTO radiology.tbInvCathLabConsignList (ItemCode, Supplier, Userid) "
              "VALUES (:code, :supplier, :user)",
              {{":code", codekey::asTyped(item.code)}, {":supplier", item.second.trimmed().toUpper()}, {":user", employeeCode}});
}

} // namespace consignment
