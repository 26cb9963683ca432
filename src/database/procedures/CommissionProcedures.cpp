#include "database/procedures/CommissionProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDateTime>

namespace procedures {

namespace {

// In: revenue code, ending date-time. Out, one row per read line of the department that is not
// cancelled, from the first day of the ending date's month up to the ending date-time, by reader,
// date and request: Reader, TransDate, RequestNum, PatientName, Description, Amount (what the line
// was charged) and Commission (the reader's fees on the line, 0 when none).
db::Recordset spRadio_WomenCentreCommission(db::Connection &c, const db::Arguments &in)
{
    const QDateTime to = in.dateTime(1);
    if (!to.isValid())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a date.").arg(in.text(1)));
    const QDateTime from(QDate(to.date().year(), to.date().month(), 1), QTime(0, 0));
    return c.query("SELECT L.Reader, L.TransDate, L.RequestNum, L.PatientName, L.Description, "
                   "COALESCE(L.Amount, 0) AS Amount, "
                   "COALESCE((SELECT SUM(F.Amount) FROM radiology.rptDoctorFees F WHERE F.RequestNum = L.RequestNum "
                   "AND F.RevenueID = L.RevenueID AND F.DoctorID = L.RadCode), 0) AS Commission "
                   "FROM radiology.rptRequestLines L "
                   "WHERE L.RevenueID = :revenue AND L.Cancelled = 'N' AND COALESCE(L.RadCode, '') <> '' "
                   "AND L.TransDate BETWEEN :from AND :to "
                   "ORDER BY L.Reader, L.TransDate, L.RequestNum",
                   {{":revenue", in.text(0)}, {":from", from}, {":to", to}});
}

} // namespace

void registerCommissionProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_WomenCentreCommission", spRadio_WomenCentreCommission);
}

} // namespace procedures
