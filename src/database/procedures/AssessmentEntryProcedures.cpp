#include "database/procedures/AssessmentEntryProcedures.h"

#include "database/ChargeLimits.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

const QString InsertLine = QStringLiteral(
    "INSERT INTO billing.tbCashAssessment (AssessNum, RefNum, Gtype, PatientName, ChargeDate, RevenueID, ItemID, "
    "Quantity, Amount, UserID, IDNum, HospNum, DoctorID, DoctorName, DepartmentID, Film1, Film2, Film3, Film4, Film5, "
    "Film6, Film7, Reason, BriefHistory, Remarks, ReaderID, EmailCharge, ExtraValue, RadTechID, FeeKind, TransDate, "
    "ORNumber, RecordStatus) VALUES (:assess, :assess, :gtype, :name, :date, :revenue, :item, :quantity, :amount, "
    ":user, :idnum, :hosp, :doctor, :doctorName, :department, :f1, :f2, :f3, :f4, :f5, :f6, :f7, :reason, :brief, "
    ":remarks, :reader, :email, :extra, :radtech, :kind, :now, '', '')");

// In: department type, patient's name, date, the line's revenue code, item, quantity, amount,
// user, assessment number, admission or visit number, hospital number, doctor's code and name,
// the assessing department, seven film counts, reason, brief history, "0", "0", remarks, reader,
// "0", e-mail charge mark, an extra value, then at two sites the technologist (the 31st at one,
// the 32nd after an empty 31st at the other). Writes one open line of the assessment.
db::Recordset spRadio_AssessmentEntry(db::Connection &c, const db::Arguments &in)
{
    const QString radTech = !in.text(31).isEmpty() ? in.text(31) : in.text(30);
    const qint64 quantity = limits::checkedQuantity(c, in.value(5));
    c.execute(InsertLine,
              {{":assess", in.text(8).trimmed()}, {":gtype", in.text(0)}, {":name", in.text(1)}, {":date", in.text(2)},
               {":revenue", in.text(3)}, {":item", in.text(4)}, {":quantity", quantity},
               {":amount", QVariant::fromValue(limits::checkedLineAmount(c, in.value(6), quantity))}, {":user", in.text(7)},
               {":idnum", in.text(9)},
               {":hosp", in.text(10)}, {":doctor", in.text(11)}, {":doctorName", in.text(12)},
               {":department", in.text(13)}, {":f1", in.text(14)}, {":f2", in.text(15)}, {":f3", in.text(16)},
               {":f4", in.text(17)}, {":f5", in.text(18)}, {":f6", in.text(19)}, {":f7", in.text(20)},
               {":reason", in.text(21)}, {":brief", in.text(22)}, {":remarks", in.text(25)}, {":reader", in.text(26)},
               {":email", in.text(28)}, {":extra", in.text(29)}, {":radtech", radTech}, {":kind", QVariant()},
               {":now", c.serverNow()}});
    return {};
}

// In: department type, patient's name, date, fee kind ("MD"), reader, quantity, fee, user,
// assessment number, hospital number, admission or visit number, doctor's code and name, reader
// and fee again. Writes the reader's fee as an open line of the assessment.
db::Recordset spRadio_AssessmentEntryDoctor(db::Connection &c, const db::Arguments &in)
{
    c.execute(InsertLine,
              {{":assess", in.text(8).trimmed()}, {":gtype", in.text(0)}, {":name", in.text(1)}, {":date", in.text(2)},
               {":revenue", in.text(3)}, {":item", in.text(4)}, {":quantity", limits::checkedQuantity(c, in.value(5))},
               {":amount", QVariant::fromValue(limits::checkedFee(c, in.value(6)))}, {":user", in.text(7)},
               {":idnum", in.text(10)},
               {":hosp", in.text(9)}, {":doctor", in.text(11)}, {":doctorName", in.text(12)},
               {":department", QVariant()}, {":f1", QVariant()}, {":f2", QVariant()}, {":f3", QVariant()},
               {":f4", QVariant()}, {":f5", QVariant()}, {":f6", QVariant()}, {":f7", QVariant()},
               {":reason", QVariant()}, {":brief", QVariant()}, {":remarks", QVariant()}, {":reader", in.text(13)},
               {":email", QVariant()}, {":extra", QVariant()}, {":radtech", QVariant()}, {":kind", in.text(3)},
               {":now", c.serverNow()}});
    return {};
}

} // namespace

void registerAssessmentEntryProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_AssessmentEntry", spRadio_AssessmentEntry);
    catalog.procedure("radiology.spRadio_AssessmentEntryDoctor", spRadio_AssessmentEntryDoctor);
}

} // namespace procedures
