#include "database/procedures/CashAssessmentProcedures.h"

#include "database/FileNumbers.h"

#include "database/LineMoves.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// In: revenue code, mode. No mode: one row, FileNumber (the last number the counter gave, "0"
// for none) and FileNoPrefix, or none for a department without a setup row. Mode '1': the counter
// moves on by one, atomically (a compare-and-set on the number read, so two workstations never
// both move it from the same value); no rows.
db::Recordset Sp_RadioFileNoSetup(db::Connection &c, const db::Arguments &in)
{
    const db::Params department{{":department", in.text(0)}};
    const QString read = QStringLiteral(
        "SELECT COALESCE(FileNumber, '0') AS FileNumber, COALESCE(FileNoPrefix, '') AS FileNoPrefix "
        "FROM radiology.tbRadioSetup WHERE Department = :department");
    if (in.text(1).trimmed() != QLatin1String("1"))
        return c.query(read, department);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const db::Recordset rs = c.query(read, department);
        if (rs.empty())
            return {};
        const QString last = rs.text(0, "FileNumber");
        const qint64 next = last.trimmed().toLongLong() + 1;
        const int moved = c.execute(
            QStringLiteral("UPDATE radiology.tbRadioSetup SET FileNumber = :next WHERE Department = :department "
                           "AND COALESCE(FileNumber, '0') = :last"),
            {{":next", QString::number(next)}, {":department", in.text(0)}, {":last", last}});
        if (moved > 0)
            return {};
    }
    throw db::Error(db::Error::Kind::Serialization,
                    QStringLiteral("Sp_RadioFileNoSetup: the file-number counter of %1 kept changing.").arg(in.text(0)));
}

// In: revenue code, file number, hospital number, last, first and middle name. Stores the number
// as the patient's (database::fileNumbers::store): nothing for an empty number or one the patient
// holds already; refused, with nothing written, when another patient holds it.
db::Recordset spRadio_FileNumUpdate(db::Connection &c, const db::Arguments &in)
{
    database::fileNumbers::store(c, in.text(0), in.text(1), in.text(2), in.text(3), in.text(4), in.text(5));
    return {};
}

// In: admission number. One row, ChiefComplaint, AdmDiagnosis and BriefHistory, or none. The
// ward's clinical history of the stay gives the brief history, and the chief complaint where the
// admission has none of its own.
db::Recordset spRadio_GetPatientAdmissionDetails(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT COALESCE(p.ChiefComplaint, h.ChiefComplaint) AS ChiefComplaint, p.AdmDiagnosis, "
                                  "h.BriefHistory FROM patient_data.tbPatient p "
                                  "LEFT JOIN patient_data.tbPatientHistory h ON h.IDNum = p.IDNum WHERE p.IDNum = :idnum"),
                   {{":idnum", in.text(0)}});
}

// In: line key (the line the user chose, or the text 'NULL'), assessment number, revenue code.
// Marks "R" (in both status columns) every line of the assessment that is still open, whichever
// line was chosen and whatever its revenue code: an assessment is revoked whole, its readers'
// fees (revenue "MD") with it. A paid or cancelled line keeps its status; an assessment with no
// open line left is refused (linemoves::Refused).
db::Recordset spAssess_Revoke(db::Connection &c, const db::Arguments &in)
{
    linemoves::revokeAssessment(c, in.text(1));
    return {};
}

// In: a charge-slip number. The request lines charged under it, one row each: Department, Code,
// Description, Quantity and Amount of the charge, Status, HospNum, Patient ("LAST, FIRST MIDDLE")
// and the request's Date; by department and request number. No row for a number no line has.
db::Recordset spRadio_VerifySlip(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT r.RevenueID AS Department, r.ItemID AS Code, r.Description, ch.Quantity, ch.Amount, "
                       "r.Status, r.HospNum, TRIM(COALESCE(r.LastName, '') || ', ' || COALESCE(r.FirstName, '') || ' ' "
                       "|| COALESCE(r.MiddleName, '')) AS Patient, r.TransDate AS Date "
                       "FROM radiology.tbRadiologyRequests r "
                       "LEFT JOIN billing.tbPatientCharges ch ON ch.RefNum = r.RefNum AND ch.IDNum = r.IDNum "
                       "AND ch.RevenueID = r.RevenueID AND ch.ItemID = r.ItemID AND ch.Amount > 0 "
                       "WHERE r.RefNum = :number ORDER BY r.RevenueID, r.RequestNum"),
        {{":number", in.text(0)}});
    // Amounts as the program writes them, "0.00".
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        QVariantList row;
        for (int k = 0; k < int(rs.columns().size()); ++k)
            row << rs.text(i, k);
        if (!rs.isNull(i, "Amount"))
            row[4] = rs.money(i, "Amount").toString();
        rows.push_back(std::move(row));
    }
    return db::Recordset(rs.columns(), std::move(rows));
}

// In: assessment number, receipt number (an official receipt written by hand). Every line of the
// assessment takes the receipt number and reads paid ("1"). Refuses an assessment without lines,
// and one whose lines already carry a receipt number: a recorded receipt is never overwritten; a
// revoked line refuses the receipt (linemoves::Refused).
db::Recordset spRadio_BackEntry(db::Connection &c, const db::Arguments &in)
{
    const QString slip = in.text(0).trimmed();
    const db::Params number{{":slip", slip}};
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT COUNT(*) AS Lines, COALESCE(MAX(NULLIF(TRIM(ORNumber), '')), '') AS ORNumber "
                       "FROM billing.tbCashAssessment WHERE RefNum = :slip"),
        number);
    if (rs.integer(0, "Lines") == 0)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Reference Number %1 was not found in cash assessment file.").arg(slip));
    if (!rs.text(0, "ORNumber").isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("Reference Number %1 already has OR Number %2.")
                                                  .arg(slip, rs.text(0, "ORNumber")));
    linemoves::payAssessment(c, slip);
    c.execute(QStringLiteral("UPDATE billing.tbCashAssessment SET ORNumber = :receipt WHERE RefNum = :slip"),
              {{":slip", slip}, {":receipt", in.text(1).trimmed()}});
    return {};
}

// In: revenue code, search text. The department's paid assessment lines (RecordStatus "1") whose
// patient's name begins with the text: HospNum, Patient Name, OR Number, Code, Description,
// Amount ("0.00"), the keys AssessID, RefNum and RevenueID, TransDate and Quantity; by receipt
// and code.
db::Recordset spGlobal_CashCommunication(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT a.HospNum, a.PatientName AS \"Patient Name\", a.ORNumber AS \"OR Number\", "
                       "a.ItemID AS Code, COALESCE(e.Description, a.ItemID) AS Description, a.Amount, "
                       "a.ID AS AssessID, a.RefNum, a.RevenueID, a.TransDate, a.Quantity "
                       "FROM billing.tbCashAssessment a "
                       "LEFT JOIN radiology.tbBillExamListing e ON e.RevenueID = a.RevenueID AND e.ItemID = a.ItemID "
                       "WHERE a.RecordStatus = '1' AND (a.RevenueID = :revenue OR a.DepartmentID = :revenue) AND ")
            + c.startsWith(QStringLiteral("a.PatientName"), QStringLiteral(":pattern"))
            + QStringLiteral(" ORDER BY a.ORNumber, a.ItemID, a.ID"),
        {{":revenue", in.text(0)}, {":pattern", names::prefixPattern(in.text(1))}});
    std::vector<QVariantList> rows;
    const int amount = 5;
    for (int i = 0; i < rs.count(); ++i) {
        QVariantList row;
        for (int k = 0; k < int(rs.columns().size()); ++k)
            row << rs.text(i, k);
        if (!rs.isNull(i, "Amount"))
            row[amount] = rs.money(i, "Amount").toString();
        rows.push_back(std::move(row));
    }
    return db::Recordset(rs.columns(), std::move(rows));
}

// In: assessment number. Its lines: Code, Description (the price list's, else the code),
// Quantity and Amount.
db::Recordset spRadio_AssessmentReprint(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT a.ItemID AS Code, COALESCE(e.Description, a.ItemID) AS Description, "
                                  "a.Quantity, a.Amount FROM billing.tbCashAssessment a "
                                  "LEFT JOIN radiology.tbBillExamListing e ON e.RevenueID = a.RevenueID "
                                  "AND e.ItemID = a.ItemID WHERE a.RefNum = :number ORDER BY a.ID"),
                   {{":number", in.text(0).trimmed()}});
}

// In: first and last day ("MM/dd/yyyy"), revenue code. The department's assessment lines of
// those days, for the printed list: RefNum, PatientName, HospNum, ItemID, Description, Amount,
// Status (as the status list words it: OPEN, PAID, REVOKED, CANCELLED, EXPIRED), ORNumber,
// TransDate; by assessment number and line.
db::Recordset spRadio_AssessmentListReport(db::Connection &c, const db::Arguments &in)
{
    const QDate from = QDate::fromString(in.text(0).trimmed(), QStringLiteral("MM/dd/yyyy"));
    const QDate to = QDate::fromString(in.text(1).trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!from.isValid() || !to.isValid())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' to '%2' is not a range of days.").arg(in.text(0), in.text(1)));
    return c.query(
        QStringLiteral("SELECT a.RefNum, a.PatientName, a.HospNum, a.ItemID, COALESCE(e.Description, a.ItemID) AS "
                       "Description, a.Amount, CASE COALESCE(a.RecordStatus, '') WHEN '' THEN 'OPEN' WHEN '1' THEN "
                       "'PAID' WHEN 'R' THEN 'REVOKED' WHEN 'C' THEN 'CANCELLED' WHEN 'X' THEN 'EXPIRED' ELSE '' END "
                       "AS Status, a.ORNumber, a.TransDate FROM billing.tbCashAssessment a "
                       "LEFT JOIN radiology.tbBillExamListing e ON e.RevenueID = a.RevenueID AND e.ItemID = a.ItemID "
                       "WHERE (a.RevenueID = :revenue OR a.DepartmentID = :revenue) AND a.TransDate >= :from "
                       "AND a.TransDate < :to ORDER BY a.RefNum, a.ID"),
        {{":revenue", in.text(2)}, {":from", QDateTime(from, QTime(0, 0))}, {":to", QDateTime(to.addDays(1), QTime(0, 0))}});
}

} // namespace

void registerCashAssessmentProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Sp_RadioFileNoSetup", Sp_RadioFileNoSetup);
    catalog.procedure("radiology.spRadio_FileNumUpdate", spRadio_FileNumUpdate);
    catalog.procedure("radiology.spRadio_GetPatientAdmissionDetails", spRadio_GetPatientAdmissionDetails);
    catalog.procedure("radiology.spAssess_Revoke", spAssess_Revoke);
    catalog.procedure("radiology.spRadio_VerifySlip", spRadio_VerifySlip);
    catalog.procedure("radiology.spRadio_BackEntry", spRadio_BackEntry);
    catalog.procedure("billing.spGlobal_CashCommunication", spGlobal_CashCommunication);
    catalog.procedure("radiology.spRadio_AssessmentReprint", spRadio_AssessmentReprint);
    catalog.procedure("radiology.spRadio_AssessmentListReport", spRadio_AssessmentListReport);
}

} // namespace procedures
