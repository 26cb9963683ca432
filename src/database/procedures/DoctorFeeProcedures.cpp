#include "database/procedures/DoctorFeeProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: a charge-slip number. The fee lines charged under it, in the order they were charged:
// charge slip, patient, request number of the slip's examination, date, examination code and
// name, department, admission number, doctor, fee kind, amount and the doctor's code.
db::Recordset spRadio_Procedure_PF(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT F.ChargeSlip, F.PatientName, "
                   "(SELECT MIN(L.RequestNum) FROM radiology.tbRadiologyRequests L WHERE L.RefNum = F.ChargeSlip "
                   "AND L.RevenueID = F.RevenueID AND L.ItemID = F.ExamCode AND L.IDNum = F.IDNum) AS RequestNum, "
                   "F.DateCharge AS TransDate, F.ExamCode, F.Examination, F.RevenueID AS Department, "
                   "F.IDNum AS AdmissionNum, F.DoctorName, F.FeeKind, F.Amount, F.DoctorID "
                   "FROM radiology.rptSlipFees F WHERE F.ChargeSlip = :slip ORDER BY F.ChargeID",
                   {{":slip", in.text(0).trimmed()}});
}

} // namespace

void registerDoctorFeeProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_Procedure_PF", spRadio_Procedure_PF);
}

} // namespace procedures
