#include "database/procedures/ReprintProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// A department's charges as the reprint lists them; the description is the department's exam's.
const QString ReprintChargeRows = QStringLiteral(
    "SELECT ch.RefNum, ch.DateCharge AS TransDate, ch.ItemID, l.Description, ch.Quantity, ch.Amount, ch.UserID "
    "FROM billing.tbPatientCharges ch "
    "LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = ch.RevenueID AND l.ItemID = ch.ItemID ");

// In: revenue code, admission or visit number. Out: RefNum, TransDate, ItemID, Description,
// Quantity, Amount, UserID of the department's charges to the visit as posted (a cancellation's
// reversing row among them), by date and reference. The description is the department's exam's;
// NULL for an item its price list does not hold.
db::Recordset spRadio_ChargesbyPatient(db::Connection &c, const db::Arguments &in)
{
    return c.query(ReprintChargeRows + "WHERE ch.RevenueID = :revenue AND ch.IDNum = :idnum "
                   "ORDER BY ch.DateCharge, ch.RefNum, ch.ChargeID",
                   {{":revenue", in.text(0)}, {":idnum", in.text(1).trimmed()}});
}

// In: charge-slip number, the employee who reprints it (for the record). Out: the slip's charges
// in the columns of spRadio_ChargesbyPatient, in the order they were posted: what a reprint of
// the cost-center slip lists.
db::Recordset spRadio_ChargesbySlip(db::Connection &c, const db::Arguments &in)
{
    return c.query(ReprintChargeRows + "WHERE ch.RefNum = :slip ORDER BY ch.DateCharge, ch.ChargeID",
                   {{":slip", in.text(0).trimmed()}});
}

} // namespace

void registerReprintProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_ChargesbyPatient", spRadio_ChargesbyPatient);
    catalog.procedure("radiology.spRadio_ChargesbySlip", spRadio_ChargesbySlip);
}

} // namespace procedures
