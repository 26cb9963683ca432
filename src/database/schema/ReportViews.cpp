#include "database/schema/RequestSections.h"
#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

#include <QStringList>

// The views the report templates read. Every report agrees through them on what a patient's
// name, a patient type, an account group, a result state or a cancelled line is, so no template
// works these out on its own.
namespace schema {

namespace {

// "LAST, FIRST MIDDLE" of a row holding the three name columns.
QString personName(const QString &alias)
{
    return QStringLiteral("%1.LastName || ', ' || %1.FirstName || COALESCE(' ' || NULLIF(%1.MiddleName, ''), '')")
        .arg(alias);
}

// "LAST, FIRST" of a doctor of build_file.tbCoDoctor.
QString doctorName(const QString &alias)
{
    return QStringLiteral("%1.Lastname || ', ' || %1.Firstname").arg(alias);
}

// The admission (A) or out-patient registration (O) of the row's IDNum, the company (CO) its
// account is charged to and the in-patient's room (RM).
QString accountJoins(const QString &alias)
{
    return QStringLiteral("LEFT JOIN patient_data.tbPatient A ON A.IDNum = %1.IDNum "
                          "LEFT JOIN patient_data.tbOutPatient O ON O.IDNum = %1.IDNum "
                          "LEFT JOIN build_file.tbCoCompany CO ON CO.CompanyID = COALESCE(A.AccountNum, O.AccountNum) "
                          "LEFT JOIN build_file.tbCoRoom RM ON RM.RoomID = A.RoomID")
        .arg(alias);
}

// An admission number is an in-patient; every other number (a registration) an out-patient.
// The account group puts the out-patients charged to a company or an HMO apart from those who
// pay themselves. The admission type tells the emergency room's registrations and the walk-ins
// (no registration at all) apart; the account kind is personal, HMO (company class "P") or
// corporate.
const QString PatientTypeColumns = QStringLiteral(
    "CASE WHEN A.IDNum IS NOT NULL THEN 'IN-PATIENT' ELSE 'OUT-PATIENT' END AS PatientType, "
    "CASE WHEN A.IDNum IS NOT NULL THEN 'IN-PATIENT' WHEN CO.CompanyID IS NOT NULL THEN 'HMO AND COMPANY' "
    "ELSE 'OUT-PATIENT AND CASH' END AS AccountGroup, "
    "CASE WHEN A.IDNum IS NOT NULL THEN 'IN-PATIENT' WHEN O.PatientType = 'E' THEN 'EMERGENCY' "
    "WHEN O.IDNum IS NOT NULL THEN 'OUT-PATIENT' ELSE 'WALK-IN' END AS AdmissionType, "
    "CASE WHEN CO.CompanyID IS NULL THEN 'PERSONAL' WHEN CO.CompanyClassID = 'P' THEN 'HMO' ELSE 'CORPORATE' END "
    "AS AccountKind, RM.RoomClassID AS RoomClass");

// The exam's section in the price list (X) and its name (S).
QString examJoins(const QString &alias)
{
    return QStringLiteral("LEFT JOIN radiology.tbBillExamListing X ON X.RevenueID = %1.RevenueID AND X.ItemID = %1.ItemID "
                          "LEFT JOIN radiology.tbRadioExamSection S ON S.RevenueID = X.RevenueID AND S.SectionID = X.SectionID")
        .arg(alias);
}

// Every request line of every section with its patient, doctors, result state, the company its
// patient's account is charged to and what was charged for it (the charges of its slip and item,
// cancellations included); a cancelled line also with the amount taken back and the employee who
// took it back. The requesting doctor is the master's doctor of the line's code, else the name
// typed beside the code "0" (a doctor from outside the hospital), else the code.
void requestLines(db::Catalog &c)
{
    c.view("radiology", "rptRequestLines",
           QStringLiteral(
               "SELECT L.RequestNum, L.RevenueID, L.TransDate, L.HospNum, L.IDNum, %1 AS PatientName, "
               "COALESCE(L.Sex, M.Sex) AS Sex, COALESCE(L.Birthdate, M.BirthDate) AS Birthdate, L.ItemID, "
               "L.Description, COALESCE(S.SectionName, X.SectionID, '') AS ExamSection, X.Classification, L.RefNum, "
               "L.Status, CASE WHEN COALESCE(L.isReleased, '') NOT IN ('', '0') THEN 'Y' ELSE 'N' END AS Released, "
               "CASE L.Status WHEN 'V' THEN 'VERIFIED' WHEN 'Y' THEN 'DRAFT' ELSE 'PENDING' END AS ResultState, "
               "%8 AS Cancelled, %2, CO.CompanyID AS AccountCompanyID, CO.Company AS AccountCompany, "
               "L.RequestDoctorCode, COALESCE(%3, NULLIF(TRIM(L.DoctorName), ''), L.RequestDoctorCode) AS RequestingDoctor, "
               "L.RadCode, COALESCE(%4, L.RadCode) AS Reader, L.CoRadiologist1, L.CoRadiologist2, L.CancelReason, "
               "(SELECT SUM(ch.Amount) FROM billing.tbPatientCharges ch WHERE %7) AS Amount, "
               "(SELECT -SUM(ch.Amount) FROM billing.tbPatientCharges ch WHERE %7 AND ch.Amount < 0) AS CancelledAmount, "
               "(SELECT MAX(ch.UserID) FROM billing.tbPatientCharges ch WHERE %7 AND ch.Amount < 0) AS CancelledBy "
               "FROM radiology.tbRadiologyRequests L "
               "LEFT JOIN patient_data.tbMaster M ON M.HospNum = L.HospNum "
               "LEFT JOIN build_file.tbCoDoctor RD ON RD.DoctorID = L.RequestDoctorCode "
               "LEFT JOIN build_file.tbCoDoctor RR ON RR.DoctorID = L.RadCode %5 %6")
               .arg(personName(QStringLiteral("L")), PatientTypeColumns, doctorName(QStringLiteral("RD")),
                    doctorName(QStringLiteral("RR")), accountJoins(QStringLiteral("L")), examJoins(QStringLiteral("L")),
                    QStringLiteral("ch.IDNum = L.IDNum AND ch.RefNum = L.RefNum AND ch.ItemID = L.ItemID "
                                   "AND ch.RevenueID = L.RevenueID"),
                    cancelledFlag(QStringLiteral("L.swfin"))));
}

// Every charge posted to a patient's account, a cancellation as its negative amount.
// Examinations counts a charge as one examination and its cancellation as one less. Amount is the
// gross price; Discount the rebate taken off it (0 when none was), so the net is their difference.
void charges(db::Catalog &c)
{
    c.view("radiology", "rptCharges",
           QStringLiteral("SELECT C.ChargeID, C.RevenueID, C.DateCharge, C.RefNum, C.IDNum, C.HospNum, %1 AS PatientName, "
                          "C.ItemID, COALESCE(X.Description, C.ItemID) AS Description, "
                          "COALESCE(S.SectionName, X.SectionID, '') AS ExamSection, C.Quantity, C.Amount, "
                          "CASE WHEN C.Amount < 0 THEN -1 ELSE 1 END AS Examinations, COALESCE(C.Discount, 0) AS Discount, "
                          "%2, C.UserID "
                          "FROM billing.tbPatientCharges C "
                          "LEFT JOIN patient_data.tbMaster M ON M.HospNum = C.HospNum %3 %4")
               .arg(personName(QStringLiteral("M")), PatientTypeColumns, accountJoins(QStringLiteral("C")),
                    examJoins(QStringLiteral("C"))));
}

// The readers' professional fees with their doctor, patient and exam; PaidState is "PAID" once
// the fee was paid out, else "UNPAID".
void doctorFees(db::Catalog &c)
{
    c.view("radiology", "rptDoctorFees",
           QStringLiteral("SELECT F.FeeID, F.DoctorID, COALESCE(%1, F.DoctorID) AS DoctorName, F.RevenueID, F.RequestNum, "
                          "F.DateCharge, F.IDNum, F.HospNum, %2 AS PatientName, F.ItemID, "
                          "COALESCE(X.Description, F.ItemID) AS Description, F.Amount, F.PaidDate, F.ORNum, "
                          "CASE WHEN F.PaidDate IS NULL THEN 'UNPAID' ELSE 'PAID' END AS PaidState, %3 "
                          "FROM billing.tbProfessionalFees F "
                          "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = F.DoctorID "
                          "LEFT JOIN patient_data.tbMaster M ON M.HospNum = F.HospNum %4 %5")
               .arg(doctorName(QStringLiteral("D")), personName(QStringLiteral("M")), PatientTypeColumns,
                    accountJoins(QStringLiteral("F")), examJoins(QStringLiteral("F"))));
}

// The doctors' fees charged on charge slips (the fee sections' charges: MD, RD, RS, SN), each
// with the examination of its slip (the slip's first charge of a priced examination) and that
// examination's department. A radiologist's fee is the reader's; any other doctor's a
// professional fee.
void slipFees(db::Catalog &c)
{
    c.view("radiology", "rptSlipFees",
           QStringLiteral("SELECT F.ChargeID, F.RefNum AS ChargeSlip, F.DateCharge, F.IDNum, F.HospNum, "
                          "%1 AS PatientName, X.RevenueID, X.ItemID AS ExamCode, "
                          "COALESCE(E.Description, X.ItemID) AS Examination, F.ItemID AS DoctorID, "
                          "COALESCE(%2, F.ItemID) AS DoctorName, "
                          "CASE WHEN D.Radiologist = 'Y' THEN 'Reader''s Fee' ELSE 'Professional Fee' END AS FeeKind, "
                          "F.Amount "
                          "FROM billing.tbPatientCharges F "
                          "LEFT JOIN billing.tbPatientCharges X ON X.ChargeID = (SELECT MIN(S.ChargeID) "
                          "FROM billing.tbPatientCharges S JOIN radiology.tbBillExamListing B ON B.RevenueID = S.RevenueID "
                          "AND B.ItemID = S.ItemID WHERE S.RefNum = F.RefNum AND S.IDNum = F.IDNum AND S.Amount > 0) "
                          "LEFT JOIN radiology.tbBillExamListing E ON E.RevenueID = X.RevenueID AND E.ItemID = X.ItemID "
                          "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = F.ItemID "
                          "LEFT JOIN patient_data.tbMaster M ON M.HospNum = F.HospNum "
                          "WHERE F.RevenueID IN ('MD', 'RD', 'RS', 'SN')")
               .arg(personName(QStringLiteral("M")), doctorName(QStringLiteral("D"))));
}

// Who did what on the lines that are not cancelled, one row per line and part taken, by the
// letter of the staff's type: A the consultant who verified the result, B the resident who
// drafted it, C the technologist who took the examination, D the typist who transcribed it,
// E the receptionist who entered the request, F the doctor who referred the patient.
void results(db::Catalog &c)
{
    const QString live = QStringLiteral("COALESCE(L.swfin, '') <> 'C'");
    const auto role = [&live](const char *letter, const char *column, const char *condition) {
        return QStringLiteral("SELECT L.RequestNum, L.RevenueID, L.TransDate, L.ItemID, '%1' AS UserType, L.%2 AS StaffCode "
                              "FROM radiology.tbRadiologyRequests L WHERE %3 AND COALESCE(L.%2, '') <> '' AND %4")
            .arg(QLatin1String(letter), QLatin1String(column), live, QLatin1String(condition));
    };
    QStringList parts{role("A", "verifiedby", "L.Status = 'V'"), role("B", "resident", "L.Status IN ('Y', 'V')"),
                      role("D", "transcribedby", "1 = 1"), role("E", "By", "1 = 1"),
                      role("F", "RequestDoctorCode", "1 = 1")};
    // The technologist is kept with the section's result.
    for (const RequestSection &s : requestSections) {
        QString join = QStringLiteral("R.RequestNum = L.RequestNum");
        if (s.shared)
            join += QStringLiteral(" AND R.RevenueID = L.RevenueID");
        parts << QStringLiteral("SELECT L.RequestNum, L.RevenueID, L.TransDate, L.ItemID, 'C' AS UserType, R.RadTech AS "
                                "StaffCode FROM radiology.%1 L JOIN radiology.%2 R ON %3 "
                                "WHERE COALESCE(L.%4, '') <> 'C' AND COALESCE(R.RadTech, '') <> ''")
                     .arg(QLatin1String(s.table), QLatin1String(s.resultTable), join, QLatin1String(s.cancelMark));
    }
    c.view("radiology", "rptResults",
           QStringLiteral("SELECT U.RequestNum, U.RevenueID, U.TransDate, U.ItemID, U.UserType, U.StaffCode, "
                          "COALESCE(%1, E.LastName || ', ' || E.FirstName, U.StaffCode) AS StaffName, "
                          "COALESCE(V.SectionName, U.RevenueID) AS SectionName "
                          "FROM (%2) U "
                          "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = U.StaffCode "
                          "LEFT JOIN password.tbPasswordMain E ON E.EmployeeID = U.StaffCode "
                          "LEFT JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = U.RevenueID")
               .arg(doctorName(QStringLiteral("D")), parts.join(QStringLiteral(" UNION ALL "))));
}

// The doctors and the employees by code with their names as the reports print them, the doctor's
// position (his specialty) and the employee's home department (a department's DeptNum).
void people(db::Catalog &c)
{
    c.view("radiology", "rptDoctors",
           QStringLiteral("SELECT D.DoctorID, %1 AS DoctorName, D.Position FROM build_file.tbCoDoctor D")
               .arg(doctorName(QStringLiteral("D"))));
    c.view("radiology", "rptEmployees",
           QStringLiteral("SELECT E.EmployeeID, E.LastName || ', ' || E.FirstName AS EmployeeName, E.OriginalDepartment "
                          "FROM password.tbPasswordMain E"));
    // The same names where a template is read from the master files (the signature sub-reports).
    c.view("build_file", "rptEmployees",
           QStringLiteral("SELECT E.EmployeeID, E.LastName || ', ' || E.FirstName AS EmployeeName FROM password.tbPasswordMain E"));
}

// The hospital's name and address as the reports print them.
void hospital(db::Catalog &c)
{
    c.view("radiology", "rptHospital",
           QStringLiteral("SELECT Company AS HospitalName, Address1 AS HospitalAddress FROM patient_data.tbHospitalInfo"));
}

// The logbook's lines: every request line with the company its patient's account is charged to,
// the patient's town and the patient's file number in the line's department. The company comes
// with the line: joining the admission, the registration and the company a second time cost the
// server three more look-ups a line for the same rows.
void logbook(db::Catalog &c)
{
    c.view("radiology", "rptLogbook",
           QStringLiteral("SELECT R.RequestNum, R.RevenueID, R.TransDate, R.HospNum, R.IDNum, R.PatientName, R.Sex, "
                          "R.Birthdate, R.PatientType, R.AccountGroup, R.ItemID, R.Description, R.RequestingDoctor, "
                          "R.Reader, R.Cancelled, R.AccountCompanyID AS CompanyID, R.AccountCompany AS CompanyName, "
                          "PM.Town, "
                          "(SELECT MAX(N.FileNum) FROM radiology.tbRadioFileNumbers N WHERE N.RevenueID = R.RevenueID "
                          "AND N.HospNum = R.HospNum) AS FileNum "
                          "FROM radiology.rptRequestLines R "
                          "LEFT JOIN patient_data.tbMaster PM ON PM.HospNum = R.HospNum"));
}

// The films of each request line by film size of its department (the sizes' positions 1 to 8),
// used and spoiled, with the spoilage's reason and technologist. TransDay is the line's day as
// "yyyy-mm-dd", so reports can add up a day on every backend.
void films(db::Catalog &c)
{
    QStringList used, wasted;
    for (int i = 1; i <= 8; ++i) {
        used << QStringLiteral("WHEN '%1' THEN U.Film%1").arg(i);
        wasted << QStringLiteral("WHEN '%1' THEN W.WasteFilm%1").arg(i);
    }
    c.view("radiology", "rptFilms",
           QStringLiteral("SELECT L.RequestNum, L.RevenueID, L.TransDate, SUBSTR(CAST(L.TransDate AS TEXT), 1, 10) AS TransDay, "
                          "F.GType, F.Code AS FilmCode, F.Description AS FilmSize, "
                          "COALESCE(CASE F.Code %1 END, 0) AS Used, COALESCE(CASE F.Code %2 END, 0) AS Wasted, "
                          "W.Remarks AS WasteReason, W.RadTech "
                          "FROM radiology.tbRadiologyRequests L "
                          "JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = L.RevenueID "
                          "JOIN radiology.tbBuildFilms F ON F.GType = CAST(V.Gtype AS TEXT) "
                          "LEFT JOIN radiology.tbRadioFilmsUsed U ON U.Gtype = F.GType AND U.RequestNum = L.RequestNum "
                          "LEFT JOIN radiology.tbRadioFilmsWaste W ON W.Gtype = F.GType AND W.RequestNum = L.RequestNum "
                          "WHERE U.RequestNum IS NOT NULL OR W.RequestNum IS NOT NULL")
               .arg(used.join(QLatin1Char(' ')), wasted.join(QLatin1Char(' '))));
}

// The supplies and medicines posted to the stock card for a department's patients: a posting
// belongs to the department whose request line carries its slip (patient and reference).
void supplies(db::Catalog &c)
{
    c.view("radiology", "rptSupplies",
           QStringLiteral("SELECT K.StockCardID, K.TransDate, K.HospNum, K.IDNum, K.RefNum, K.ItemID, "
                          "COALESCE(I.ItemName, K.ItemID) AS ItemName, K.Quantity, K.Amount, K.InventoryType, K.LocationID, "
                          "(SELECT MIN(L.RevenueID) FROM radiology.tbRadiologyRequests L WHERE L.IDNum = K.IDNum "
                          "AND L.RefNum = K.RefNum) AS RevenueID "
                          "FROM inventory.tbInvStockCard K LEFT JOIN inventory.tbInvMaster I ON I.ItemID = K.ItemID"));
}

// The cash assessment lines with their exam and state: OPEN until the cashier's payment, then
// PAID; REVOKED, CANCELLED or EXPIRED lines were never paid.
void assessments(db::Catalog &c)
{
    c.view("radiology", "rptAssessments",
           QStringLiteral("SELECT A.ID, A.AssessNum, A.RevenueID, A.DepartmentID, A.TransDate, A.PatientName, A.HospNum, "
                          "A.ItemID, COALESCE(X.Description, A.ItemID) AS Description, A.Amount, A.ORNumber, "
                          "CASE COALESCE(A.RecordStatus, '') WHEN '' THEN 'OPEN' WHEN '1' THEN 'PAID' WHEN 'R' THEN "
                          "'REVOKED' WHEN 'C' THEN 'CANCELLED' WHEN 'X' THEN 'EXPIRED' ELSE 'OTHER' END AS PayState "
                          "FROM billing.tbCashAssessment A "
                          "LEFT JOIN radiology.tbBillExamListing X ON X.RevenueID = A.RevenueID AND X.ItemID = A.ItemID"));
}

// What each request line came to and how far it is paid: Discount the rebates of its charges,
// Net what is left to pay. A line paid under an official receipt ("OR...") was paid in cash at
// the department, in full; a charged line is paid by what the company payments drawn on its slip
// and item add up to. PayState is "FULLY PAID", "PARTLY PAID" or "NOT PAID" (also a line nothing
// was charged for yet).
void lineAccounts(db::Catalog &c)
{
    const QString paid = QStringLiteral(
        "CASE WHEN SUBSTR(COALESCE(R.RefNum, ''), 1, 2) = 'OR' THEN COALESCE(R.Amount, 0) - COALESCE(D.Discount, 0) "
        "ELSE COALESCE((SELECT SUM(P.Amount) FROM billing.tbCompanyPayment P WHERE P.IDNum = R.IDNum "
        "AND P.RefNum = R.RefNum AND P.ItemID = R.ItemID AND P.RevenueID = R.RevenueID), 0) END");
    c.view("radiology", "rptLineAccounts",
           QStringLiteral("SELECT R.RequestNum, R.RevenueID, R.TransDate, R.HospNum, R.IDNum, R.PatientName, R.Sex, "
                          "R.ItemID, R.Description, R.RefNum, R.Status, R.Cancelled, R.PatientType, R.AccountKind, "
                          "R.RequestDoctorCode, R.RequestingDoctor, R.RadCode, R.Reader, "
                          "COALESCE(R.Amount, 0) AS Amount, COALESCE(D.Discount, 0) AS Discount, "
                          "COALESCE(R.Amount, 0) - COALESCE(D.Discount, 0) AS Net, %1 AS Paid, "
                          "COALESCE(R.Amount, 0) - COALESCE(D.Discount, 0) - (%1) AS Balance, "
                          "CASE WHEN SUBSTR(COALESCE(R.RefNum, ''), 1, 2) = 'OR' THEN 'Y' ELSE 'N' END AS PaidCash, "
                          "CASE WHEN (%1) > 0 AND (%1) >= COALESCE(R.Amount, 0) - COALESCE(D.Discount, 0) THEN 'FULLY PAID' "
                          "WHEN (%1) > 0 THEN 'PARTLY PAID' ELSE 'NOT PAID' END AS PayState "
                          "FROM radiology.rptRequestLines R "
                          "LEFT JOIN (SELECT ch.IDNum, ch.RefNum, ch.ItemID, ch.RevenueID, SUM(COALESCE(ch.Discount, 0)) "
                          "AS Discount FROM billing.tbPatientCharges ch GROUP BY ch.IDNum, ch.RefNum, ch.ItemID, "
                          "ch.RevenueID) D ON D.IDNum = R.IDNum AND D.RefNum = R.RefNum AND D.ItemID = R.ItemID "
                          "AND D.RevenueID = R.RevenueID")
               .arg(paid));
}

// The referral fees with the line referred: its doctor, patient, exam and what it was charged.
void referralFees(db::Catalog &c)
{
    c.view("radiology", "rptReferralFees",
           QStringLiteral("SELECT F.FeeID, F.DoctorID, COALESCE(%1, F.DoctorID) AS DoctorName, F.RevenueID, F.RequestNum, "
                          "F.Amount AS Fee, F.DateCharge, F.PaidDate, "
                          "CASE WHEN F.PaidDate IS NULL THEN 'UNPAID' ELSE 'PAID' END AS PaidState, "
                          "R.TransDate, R.PatientName, R.ItemID, R.Description, R.Amount, R.Cancelled "
                          "FROM billing.tbReferralFees F "
                          "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = F.DoctorID "
                          "LEFT JOIN radiology.rptRequestLines R ON R.RequestNum = F.RequestNum AND R.RevenueID = F.RevenueID")
               .arg(doctorName(QStringLiteral("D"))));
}

// The bookings with their patients' names and the exams booked, for the schedule's print.
void schedule(db::Catalog &c)
{
    c.view("radiology", "rptSchedule",
           QStringLiteral("SELECT S.SequenceNum, S.RevenueID, S.ScheduleDate, S.ScheduleTime, S.HospNum, S.IDNum, "
                          "S.Status, S.ExamCode, %1 AS PatientName, L.Description "
                          "FROM radiology.tbRadioSchedule S "
                          "LEFT JOIN patient_data.tbMaster M ON M.HospNum = S.HospNum "
                          "LEFT JOIN radiology.tbBillExamListing L ON L.RevenueID = S.RevenueID AND L.ItemID = S.ExamCode")
               .arg(personName(QStringLiteral("M"))));
}

// Every item charged under a slip number: the charges, a package's lines in the ward's log book
// and a prepaid slip's lines, in that order, each with the price list's description.
void slipItems(db::Catalog &c)
{
    c.view("radiology", "rptSlipItems",
           QStringLiteral(
               "SELECT X.KindOrder, X.LineKey, X.RefNum, X.RevenueID, X.HospNum, X.ItemID, L.Description, X.Quantity, "
               "X.Amount FROM ("
               "SELECT 1 AS KindOrder, ch.ChargeID AS LineKey, ch.RefNum, ch.RevenueID, ch.HospNum, ch.ItemID, "
               "ch.Quantity, ch.Amount FROM billing.tbPatientCharges ch "
               "UNION ALL SELECT 2, n.ID, n.ReferenceNum, n.RevenueID, n.HospNum, n.ItemID, COALESCE(n.Quantity, 1), "
               "n.Amount FROM station.tbNurseLogbook n WHERE COALESCE(n.PackageID, '') <> '' "
               "UNION ALL SELECT 3, p.ID, p.ChargeSlip, p.RevenueID, p.HospNum, p.ItemID, 1, NULL "
               "FROM prepaid.tbPrepaidCharges p) X "
               "LEFT JOIN radiology.tbBillExamListing L ON L.RevenueID = X.RevenueID AND L.ItemID = X.ItemID"));
}

} // namespace

void reportViews(db::Catalog &c)
{
    requestLines(c);
    charges(c);
    doctorFees(c);
    slipFees(c);
    results(c);
    people(c);
    hospital(c);
    logbook(c);
    films(c);
    supplies(c);
    assessments(c);
    lineAccounts(c);
    referralFees(c);
    schedule(c);
    slipItems(c);
}

} // namespace schema
