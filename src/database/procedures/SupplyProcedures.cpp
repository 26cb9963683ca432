#include "database/procedures/SupplyProcedures.h"

#include "database/ChargeLimits.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: mode, revenue code, exam code. Mode '0': RevenueID, ItemID, Itemdesc, Quantity, Location,
// InventoryCode and ExamCode of the exam's standard supplies in the department, in the order they
// were set up.
db::Recordset Radio_SaveBuildSupplies(db::Connection &c, const db::Arguments &in)
{
    // The exam master's modes: '2' removes the exam's supplies; '1' adds one (department, item,
    // description, quantity, location, inventory code follow the exam code). Every request of the
    // exam posts the quantity, so it is bounded as a charge line's is, read as typed.
    const QString mode = in.text(0).trimmed();
    if (mode == QLatin1String("2")) {
        c.execute("DELETE FROM radiology.tbExamSupplies WHERE DepartmentID = :department AND ExamCode = :exam",
                  {{":department", in.text(1).trimmed()}, {":exam", in.text(2).trimmed()}});
        return {};
    }
    if (mode == QLatin1String("1")) {
        c.execute("INSERT INTO radiology.tbExamSupplies (DepartmentID, ExamCode, RevenueID, ItemID, Itemdesc, Quantity, "
                  "Location, InventoryCode) VALUES (:department, :exam, :revenue, :item, :description, :quantity, "
                  ":location, :inventory)",
                  {{":department", in.text(1).trimmed()}, {":exam", in.text(2).trimmed()}, {":revenue", in.text(3)},
                   {":item", in.text(4)}, {":description", in.text(5)}, {":quantity", limits::checkedQuantity(c, in.value(6))},
                   {":location", in.text(7)}, {":inventory", in.text(8)}});
        return {};
    }
    if (mode != QLatin1String("0"))
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Radio_SaveBuildSupplies: mode '%1' is not served.").arg(in.text(0)));
    return c.query(QStringLiteral("SELECT RevenueID, ItemID, Itemdesc, Quantity, Location, InventoryCode, ExamCode "
                                  "FROM radiology.tbExamSupplies WHERE DepartmentID = :department "
                                  "AND ExamCode = :exam ORDER BY ID"),
                   {{":department", in.text(1).trimmed()}, {":exam", in.text(2).trimmed()}});
}

} // namespace

void registerSupplyProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Radio_SaveBuildSupplies", Radio_SaveBuildSupplies);
}

} // namespace procedures
