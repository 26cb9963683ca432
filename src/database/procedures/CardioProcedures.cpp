#include "database/procedures/CardioProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace procedures {

namespace {

// A transaction date as the callers send it: a date value, or text in the forms the program
// writes. Empty text is no date; any other text is refused, as the server refuses a date it
// cannot read.
QVariant transactionDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return db::Recordset::toDateTime(value);
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    const std::optional<QDateTime> date = rt::ToDate(text);
    if (!date)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a date.").arg(text));
    return *date;
}

// In: request number, revenue code, transaction date, hospital number, admission number,
// location, item code, quantity, amount, room, a further value, nurse-request number, doctor
// code. Out: nothing. Records one request line.
db::Recordset spHrt_SaveRequestItems(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO cardio.tbHrtRequestItems (RequestNum, RevenueID, TransDate, HospNum, IDNum, LocationID, "
              "ItemID, Quantity, Amount, RoomID, OtherValue, NurseRequestNum, DoctorCode) "
              "VALUES (:request, :revenue, :date, :hospnum, :idnum, :location, :item, :quantity, :amount, :room, "
              ":other, :nurse, :doctor)",
              {{":request", in.text(0)},
               {":revenue", in.text(1)},
               {":date", transactionDate(in.value(2))},
               {":hospnum", in.text(3)},
               {":idnum", in.text(4)},
               {":location", in.text(5)},
               {":item", in.text(6)},
               {":quantity", in.number(7)},
               {":amount", QVariant::fromValue(in.money(8))},
               {":room", in.text(9)},
               {":other", in.text(10)},
               {":nurse", in.text(11)},
               {":doctor", in.text(12)}});
    return {};
}

} // namespace

void registerCardioProcedures(db::Catalog &catalog)
{
    catalog.procedure("cardio.spHrt_SaveRequestItems", spHrt_SaveRequestItems);
}

} // namespace procedures
