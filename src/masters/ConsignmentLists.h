#pragma once
#include <QString>

namespace db { class Connection; class Recordset; }

// The two lists of items the suppliers leave on consignment, which the consignment inventory
// reports read: the department's (radiology.tbInvConsignList, code and description as typed) and
// the catheterisation laboratory's (radiology.tbInvCathLabConsignList, code, supplier and the
// employee who added it; the name comes from the inventory's item master). Items are only added.
namespace consignment {

enum class List { General, CathLab };

// The list as its window shows it: ItemCode and Description; for the laboratory Itemcode,
// Supplier and the item master's name as Description (empty for a code the master lacks).
db::Recordset items(db::Connection &c, List list);

// Whether the list holds the code, blanks around it aside.
bool holds(db::Connection &c, List list, const QString &code);

// One item to add: the code, and the description (general list) or the supplier (laboratory).
struct Item
{
    QString code;
    QString second;
};

// Adds the item, both values trimmed; the laboratory's supplier in capitals, with the employee
// who added it.
void add(db::Connection &c, List list, const Item &item, const QString &employeeCode);

} // namespace consignment
