#include "database/procedures/SupplyProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: mode, revenue code, exam code. Mode '0': RevenueID, ItemID, Itemdesc, Quantity, Location,
// InventoryCode and ExamCode of the exam's standard supplies in the department, in the order they
// were set up. The exam master's modes ('1' add, '2' remove) come with that window.
db::Recordset Radio_SaveBuildSupplies(db::Connection &c, const db::Arguments &in)
{
    if (in.text(0).trimmed() != QLatin1String("0"))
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
